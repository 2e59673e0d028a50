// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the HTTP client and the failure text against a small HTTP server in the test.
#include "HttpClient.h"
#include "NetworkError.h"
#include "TestHttpServer.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Drives a real client against a server inside the same process. Each test first registers what a
// path answers, then makes a blocking request and checks both the reply and what the server
// recorded. The waiting request keeps running the event loop, which is what lets timers abort or
// delete the client in the middle of it. Client settings persist between requests, so a test that
// changes a time-out or the redirect rule affects its later calls too.
class Http : public ::testing::Test {
protected:
    // Bounds each request at five seconds, so that a hang becomes a failure; the time-out tests
    // set their own limits.
    Http() { client.SetTimeout(5000); }
    QUrl Url(const char* path) const { return QUrl(server.Base() + QLatin1String(path)); }

    TestHttpServer server;
    HttpClient client;
};

TEST_F(Http, SendsTheClientHeadersAndReturnsTheBody) {
    server.ServePage("/page", "hello");
    const HttpClient::Reply reply = client.Get(Url("/page"));
    EXPECT_TRUE(reply.Ok) << reply.Error.toStdString();
    EXPECT_EQ(reply.Status, 200);
    EXPECT_EQ(reply.Body, "hello");
    ASSERT_EQ(server.paths.size(), 1);
    EXPECT_EQ(server.paths[0], "/page");
    EXPECT_EQ(server.headers[0].value("accept"), "text/html, */*");
    EXPECT_EQ(server.headers[0].value("user-agent"), "Mozilla/3.0 (compatible; Indy Library)");
}

TEST_F(Http, AnswersOtherThanSuccessFail) {
    const struct {
        QByteArray answer;
        const char* errorPart;
        QByteArray body; // kept: a server's own explanation
    } cases[] = {
        {TestHttpServer::Answer(404, "<html>Not Found</html>"), "Not Found",
         "<html>Not Found</html>"},
        {TestHttpServer::Answer(500, "oops"), "Internal Server Error", "oops"},
        {TestHttpServer::Answer(304, ""), "304", ""},
    };
    for (const auto& c : cases) {
        server.Serve("/x", {c.answer});
        const HttpClient::Reply reply = client.Get(Url("/x"));
        EXPECT_FALSE(reply.Ok) << c.answer.toStdString();
        // The error text is matched only in part and without regard to case, as its full wording
        // is not fixed here.
        EXPECT_TRUE(reply.Error.contains(QLatin1String(c.errorPart), Qt::CaseInsensitive))
            << reply.Error.toStdString();
        EXPECT_EQ(reply.Body, c.body);
        // The expected status is cut from the raw answer: in "HTTP/1.1 404 Not Found" the first
        // nine characters are the version and a space, and the next three are the code.
        EXPECT_EQ(reply.Status, QByteArray(c.answer.mid(9, 3)).toInt());
    }
}

TEST_F(Http, SendsARequestsOwnMethodHeadersAndBody) {
    server.ServePage("/translate", R"({"ok":1})");
    HttpClient::Request request;
    request.Method = "POST";
    request.Url = Url("/translate");
    request.Headers = {{"User-Agent", "Lookup/1.0"}, {"Content-Type", "application/json"}};
    request.Body = R"({"q":"银行"})";
    request.FreshConnection = true;
    const HttpClient::Reply reply = client.Send(request);
    EXPECT_TRUE(reply.Ok) << reply.Error.toStdString();
    EXPECT_EQ(reply.Body, R"({"ok":1})");
    ASSERT_EQ(server.Requests.size(), 1);
    const TestHttpServer::Request& sent = server.Requests[0];
    EXPECT_EQ(sent.Method, "POST");
    EXPECT_EQ(sent.Target, "/translate");
    EXPECT_EQ(sent.Headers.value("user-agent"), "Lookup/1.0");
    EXPECT_EQ(sent.Headers.value("content-type"), "application/json");
    // A header the request does not name keeps the client's default, while the User-Agent it does
    // name replaces the default.
    EXPECT_EQ(sent.Headers.value("accept"), "text/html, */*");
    EXPECT_EQ(sent.Body, request.Body);
}

TEST_F(Http, RedirectsCanBeSwitchedOff) {
    server.Serve("/old", {TestHttpServer::Answer(302, "", "Location: /new\r\n")});
    server.ServePage("/new", "moved here");
    client.SetFollowRedirects(false);
    const HttpClient::Reply reply = client.Get(Url("/old"));
    EXPECT_FALSE(reply.Ok);
    EXPECT_EQ(reply.Status, 302);
    // The recorded paths show that the target was never asked for, which the reply's status alone
    // would not.
    EXPECT_EQ(server.paths, QList<QByteArray>{"/old"});
    client.SetFollowRedirects(true);
    EXPECT_TRUE(client.Get(Url("/old")).Ok);
}

// A server that goes silent ends the request after the read time-out, with its own message.
TEST_F(Http, ASilentServerHitsTheReadTimeout) {
    server.Serve("/silent", {QByteArray()});
    // The fixture's general limit is replaced so that the 300 ms read time-out is the one being
    // tested.
    client.SetTimeout(0);
    client.SetReadTimeout(300);
    QElapsedTimer clock;
    clock.start();
    const HttpClient::Reply reply = client.Get(Url("/silent"));
    // Three seconds leaves room for a slow machine, yet lies below the fixture's five, so ending
    // by that limit would fail here.
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_FALSE(reply.Ok);
    EXPECT_TRUE(reply.Error.contains(QLatin1String("No data"))) << reply.Error.toStdString();
}

TEST_F(Http, FollowsRedirectsAndKeepsCookies) {
    server.Serve("/old", {TestHttpServer::Answer(302, "",
                                                 "Location: /new\r\n"
                                                 "Set-Cookie: visit=42; Path=/\r\n")});
    server.ServePage("/new", "moved here");
    const HttpClient::Reply reply = client.Get(Url("/old"));
    EXPECT_TRUE(reply.Ok) << reply.Error.toStdString();
    EXPECT_EQ(reply.Body, "moved here");
    ASSERT_EQ(server.paths.size(), 2);
    // Only the name and value travel back; the Path attribute stays with the client.
    EXPECT_EQ(server.headers[1].value("cookie"), "visit=42");
    EXPECT_EQ(server.headers[1].value("user-agent"), "Mozilla/3.0 (compatible; Indy Library)");
}

TEST_F(Http, RedirectsSwitchedOffFailWithTheirStatus) {
    server.Serve("/old", {TestHttpServer::Answer(302, "", "Location: /new\r\n")});
    server.ServePage("/new", "moved here");
    client.SetFollowRedirects(false);
    const HttpClient::Reply reply = client.Get(Url("/old"));
    EXPECT_FALSE(reply.Ok);
    EXPECT_EQ(reply.Status, 302);
    EXPECT_TRUE(reply.Body.isEmpty());
    EXPECT_TRUE(reply.Error.contains(QLatin1String("302"))) << reply.Error.toStdString();
    EXPECT_EQ(server.paths, QList<QByteArray>{"/old"});
}

TEST_F(Http, ASlowServerTimesOut) {
    server.Serve("/slow", {QByteArray()});
    client.SetTimeout(300);
    QElapsedTimer clock;
    clock.start();
    const HttpClient::Reply reply = client.Get(Url("/slow"));
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_FALSE(reply.Ok);
    EXPECT_FALSE(reply.Error.isEmpty());
    EXPECT_FALSE(client.Busy());
}

TEST_F(Http, ReportsProgress) {
    const QByteArray body(200000, 'x');
    server.ServePage("/big", body);
    // Starting at -1 shows that the signal came at all, and the last report must cover the whole
    // body.
    qint64 last = -1;
    qint64 total = 0;
    QObject::connect(&client, &HttpClient::Progress, &client, [&](qint64 received, qint64 size) {
        last = received;
        total = size;
    });
    EXPECT_TRUE(client.Get(Url("/big")).Ok);
    EXPECT_EQ(last, body.size());
    EXPECT_EQ(total, body.size());
}

// Exit may end the client while a window waits for a server that does not answer.
TEST_F(Http, AbortAndDestructionEndAWaitingGet) {
    server.Serve("/never", {QByteArray()});
    // The timer has to be set before Get, which does not return until the request has ended.
    QTimer::singleShot(50, &client, [this] { client.Abort(); });
    EXPECT_FALSE(client.Get(Url("/never")).Ok);
    EXPECT_FALSE(client.Busy());

    auto* doomed = new HttpClient;
    // This client is deleted from inside its own waiting Get, which must still return a failed
    // reply without touching the object again. The pointer dangles afterwards, so only the
    // returned value is used.
    QTimer::singleShot(50, [doomed] { delete doomed; });
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(doomed->Get(Url("/never")).Ok);
    EXPECT_LT(clock.elapsed(), 3000);
}

TEST(NetworkFailureText, JoinsMessageErrorLabelAndFailure) {
    // The label brings its own trailing space; the function adds only the line break between
    // message and label.
    EXPECT_EQ(NetworkFailureText(QStringLiteral("Cannot check."), QStringLiteral("Error: "),
                                 QStringLiteral("Host not found")),
              QStringLiteral("Cannot check.\r\nError: Host not found"));
}

} // namespace
