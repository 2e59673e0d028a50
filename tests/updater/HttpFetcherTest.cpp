// Tests of the updater's HTTP client against a server inside the test.
#include "HttpFetcher.h"
#include "ReleaseServer.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

class HttpFetcherTest : public ::testing::Test {
protected:
    HttpFetcherTest() { fetcher.SetIdleTimeout(5000); }

    Fetcher::Result Get(const QString& name, QList<qint64>* received = nullptr) {
        return fetcher.Get(QUrl(server.Folder() + name), [received](qint64 bytes, qint64) {
            if (received)
                received->append(bytes);
        });
    }

    ReleaseServer server;
    HttpFetcher fetcher;
};

TEST_F(HttpFetcherTest, SendsItsHeadersKeepsCookiesAndReportsProgress) {
    server.Serve(QStringLiteral("a"), {200, "first", "Set-Cookie: visit=1; Path=/\r\n"});
    server.Put(QStringLiteral("b"), QByteArray(100000, 'x'));

    EXPECT_TRUE(Get(QStringLiteral("a")).Ok);
    QList<qint64> received;
    const Fetcher::Result b = Get(QStringLiteral("b"), &received);

    ASSERT_TRUE(b.Ok) << b.Error.toStdString();
    EXPECT_EQ(b.Body.size(), 100000);
    ASSERT_FALSE(received.isEmpty());
    EXPECT_EQ(received.first(), 0);
    EXPECT_EQ(received.last(), 100000);
    ASSERT_EQ(server.Headers.size(), 2);
    for (const auto& head : std::as_const(server.Headers)) {
        EXPECT_EQ(head.value("accept"), "text/html, */*");
        EXPECT_EQ(head.value("user-agent"), "Mozilla/3.0 (compatible; Indy Library)");
    }
    EXPECT_EQ(server.Headers[1].value("cookie"), "visit=1");
}

TEST_F(HttpFetcherTest, FailuresCarryTheirReason) {
    server.Serve(QStringLiteral("moved"), {302, "", "Location: /upd/target\r\n"});
    server.Put(QStringLiteral("target"), "elsewhere");
    server.Serve(QStringLiteral("missing"), {404, "gone"});
    const struct {
        const char* name;
        QString url;
        const char* reason;
    } cases[] = {
        {"redirect not followed", server.Folder() + QStringLiteral("moved"), "302"},
        {"not found", server.Folder() + QStringLiteral("missing"), "404"},
        {"not a web address", QStringLiteral("file:///etc/hostname"), "not an http"},
    };
    for (const auto& c : cases) {
        const Fetcher::Result result = fetcher.Get(QUrl(c.url), nullptr);
        EXPECT_FALSE(result.Ok) << c.name;
        EXPECT_TRUE(result.Error.contains(QLatin1String(c.reason))) << result.Error.toStdString();
    }
    EXPECT_FALSE(server.Requests.contains(QStringLiteral("target")));
}

TEST_F(HttpFetcherTest, OnlyAPauseWithoutDataEndsATransfer) {
    fetcher.SetIdleTimeout(400);
    ReleaseServer::Route stall;
    stall.Stall = true;
    server.Serve(QStringLiteral("silent"), stall);
    ReleaseServer::Route slow{200, "twenty bytes, slowly"};
    slow.ChunkDelayMs = 50; // a second in all, never 400 ms without a byte
    server.Serve(QStringLiteral("slow"), slow);

    const Fetcher::Result silent = Get(QStringLiteral("silent"));
    EXPECT_FALSE(silent.Ok);
    EXPECT_TRUE(silent.Error.contains(QLatin1String("Nothing was received")))
        << silent.Error.toStdString();

    const Fetcher::Result steady = Get(QStringLiteral("slow"));
    EXPECT_TRUE(steady.Ok) << steady.Error.toStdString();
    EXPECT_EQ(steady.Body, "twenty bytes, slowly");
}

TEST_F(HttpFetcherTest, AbortBreaksOffTheTransfer) {
    ReleaseServer::Route stall;
    stall.Stall = true;
    server.Serve(QStringLiteral("silent"), stall);
    QTimer::singleShot(100, &server, [this] { fetcher.Abort(); });

    const Fetcher::Result result = Get(QStringLiteral("silent"));
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Error.contains(QLatin1String("broken off"))) << result.Error.toStdString();
}

} // namespace
