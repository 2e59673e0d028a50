// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the updater's transfers against servers inside the test.
#include "HttpFetcher.h"
#include "ReleaseServer.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Answers every request with body, one byte per tick: slow as a whole, never silent for long.
class TricklingServer : public QObject {
public:
    // Port 0 lets the system pick a free port, which Url() reads back, so a port already in use
    // cannot break the test.
    TricklingServer(const QByteArray& body, int tickMs) : body_(body), tickMs_(tickMs) {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                // Moves the socket from the QTcpServer to this object. The handlers use the socket
                // as their context, so they end with it.
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Answer(socket); });
            }
        });
    }
    QUrl Url() const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/f").arg(server_.serverPort()));
    }

private:
    void Answer(QTcpSocket* socket) {
        if (!socket->readAll().contains("\r\n\r\n"))
            return;
        // The full length is announced before the first byte is sent, so the client can tell a
        // finished body from one cut short.
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body_.size()) +
                      "\r\nConnection: close\r\n\r\n");
        // The timer belongs to the socket, and the count is shared with the handler, because both
        // are needed long after this call returns.
        auto* timer = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        connect(timer, &QTimer::timeout, socket, [this, socket, timer, sent] {
            // Checked before sending, so closing takes a tick of its own: 20 bytes at 50 ms go out
            // by about 1000 ms and the connection closes at about 1050 ms.
            if (*sent == body_.size()) {
                timer->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(body_.mid((*sent)++, 1));
        });
        timer->start(tickMs_);
    }

    QTcpServer server_;
    QByteArray body_;
    int tickMs_;
};

class HttpFetcherTest : public ::testing::Test {
protected:
    HttpFetcherTest() { fetcher.SetIdleTimeout(5000); }

    Fetcher::Result Get(const QString& name, QList<qint64>* received = nullptr) {
        // Keeps just the first number of each progress call. The list must outlive the call, as
        // the callback holds a bare pointer to it.
        return fetcher.Get(QUrl(server.Folder() + name), [received](qint64 bytes, qint64) {
            if (received)
                received->append(bytes);
        });
    }

    // Declared before the fetcher and so destroyed after it: the fetcher never outlives the server
    // it talks to.
    ReleaseServer server;
    HttpFetcher fetcher;
};

TEST_F(HttpFetcherTest, SendsItsHeadersKeepsCookiesAndReportsProgress) {
    // The cookie set here has to come back with the request for "b", so "a" must be fetched first.
    server.Answer(QStringLiteral("a"), 200, "first", "Set-Cookie: visit=1; Path=/\r\n");
    server.Put(QStringLiteral("b"), QByteArray(100000, 'x'));

    EXPECT_TRUE(Get(QStringLiteral("a")).Ok);
    QList<qint64> received;
    const Fetcher::Result b = Get(QStringLiteral("b"), &received);

    ASSERT_TRUE(b.Ok) << b.Error.toStdString();
    EXPECT_EQ(b.Body.size(), 100000);
    ASSERT_FALSE(received.isEmpty());
    // Progress starts with a call for 0 bytes and ends with one for the full size. The steps
    // between depend on how the data arrives and are not checked.
    EXPECT_EQ(received.first(), 0);
    EXPECT_EQ(received.last(), 100000);
    ASSERT_EQ(server.Headers().size(), 2);
    for (const auto& head : server.Headers()) {
        EXPECT_EQ(head.value("accept"), "text/html, */*");
        EXPECT_EQ(head.value("user-agent"), "Mozilla/3.0 (compatible; Indy Library)");
    }
    // Headers are kept in arrival order, so index 1 is the request for "b". The cookie goes back
    // as name and value, without its Path attribute.
    EXPECT_EQ(server.Headers()[1].value("cookie"), "visit=1");
}

TEST_F(HttpFetcherTest, FailuresCarryTheirReason) {
    server.Answer(QStringLiteral("missing"), 404, "gone");
    const struct {
        const char* name;
        QString url;
        const char* reason;
    } cases[] = {
        {"not found", server.Folder() + QStringLiteral("missing"), "Not Found"},
        {"not a web address", QStringLiteral("file:///etc/hostname"), "not an http"},
    };
    for (const auto& c : cases) {
        const Fetcher::Result result = fetcher.Get(QUrl(c.url), nullptr);
        EXPECT_FALSE(result.Ok) << c.name;
        // Looks for a part of the message, so the words around the reason may change without
        // breaking the test.
        EXPECT_TRUE(result.Error.contains(QLatin1String(c.reason))) << result.Error.toStdString();
    }
}

TEST_F(HttpFetcherTest, OnlyAPauseWithoutDataEndsATransfer) {
    fetcher.SetIdleTimeout(400);
    server.Stall(QStringLiteral("silent"));
    const Fetcher::Result silent = Get(QStringLiteral("silent"));
    EXPECT_FALSE(silent.Ok);
    EXPECT_TRUE(silent.Error.contains(QLatin1String("Nothing was received")))
        << silent.Error.toStdString();

    // A second in all, but never 400 ms without a byte.
    TricklingServer slow("twenty bytes, slowly", 50);
    // The 20 bytes take about 1000 ms, more than twice the idle limit of 400 ms, while the gaps
    // are about 50 ms. A limit on the whole transfer would fail here.
    const Fetcher::Result steady = fetcher.Get(slow.Url(), nullptr);
    EXPECT_TRUE(steady.Ok) << steady.Error.toStdString();
    EXPECT_EQ(steady.Body, "twenty bytes, slowly");
}

TEST_F(HttpFetcherTest, AbortBreaksOffTheTransfer) {
    server.Stall(QStringLiteral("silent"));
    QObject context;
    // Get() returns only when the transfer is over, so the abort has to come from a timer that
    // fires while it waits. The 100 ms lie well below the fixture's 5000 ms, which keeps the idle
    // limit from ending the transfer first.
    QTimer::singleShot(100, &context, [this] { fetcher.Abort(); });

    const Fetcher::Result result = Get(QStringLiteral("silent"));
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Error.contains(QLatin1String("broken off"))) << result.Error.toStdString();
}

TEST_F(HttpFetcherTest, AFileLongerThanTheReleaseGivesIsRefused) {
    server.Put(QStringLiteral("big"), QByteArray(3 * 1024 * 1024, 'x'));
    // The limit equals the size of the body, 3145728 bytes, so this shows that a file of exactly
    // the permitted length still passes.
    fetcher.SetMaxBytes(3 * 1024 * 1024);
    EXPECT_TRUE(Get(QStringLiteral("big")).Ok);
    fetcher.SetMaxBytes(1000);
    const Fetcher::Result result = Get(QStringLiteral("big"));
    EXPECT_FALSE(result.Ok);
    // Nothing of a refused file is handed out, not even the part within the limit.
    EXPECT_TRUE(result.Body.isEmpty());
    EXPECT_TRUE(result.Error.contains(QLatin1String("larger than the 1000 bytes")))
        << result.Error.toStdString();
}

} // namespace
