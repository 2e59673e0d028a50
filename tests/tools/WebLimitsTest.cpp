// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the lookup's and the translation's limits against hostile servers: an answer that
// never ends, one far too large, and one that drips a byte at a time.
#include "HttpWebFetch.h"
#include "LookupRequests.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "TestHttpServer.h"
#include "WebFetch.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 MiB = 1024 * 1024;

// A chunk of chunked transfer encoding holding 64 KiB.
QByteArray Chunk() {
    const QByteArray data(64 * 1024, 'x');
    return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
}

class WebLimits_ : public ::testing::Test {
protected:
    WebLimits_() {
        context.OpenConfigFile();
        fetch.SetLanguage(context);
        // A test that the limits do not end fails here instead of hanging.
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &server, [this] {
            guardFired = true;
            fetch.Abort();
        });
        guard.start(15000);
        QObject::connect(&fetch.Client(), &HttpClient::Progress, &server,
                         [this](qint64 received, qint64) { received_ = received; });
    }

    WebResponse Fetch(WebRequest request) {
        clock.start();
        received_ = 0;
        return fetch(request);
    }

    TestProgramFolder folder;
    ProgramContext context{folder.Path()};
    TestHttpServer server;
    HttpWebFetch fetch;
    QTimer guard;
    bool guardFired = false;
    QElapsedTimer clock;
    qint64 received_ = 0; // bytes of the last answer that reached the client
};

TEST_F(WebLimits_, AnswersThatNeverEndOrAreTooLargeAreBrokenOffAtTheirKindsLimit) {
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    const QByteArray announced = "HTTP/1.1 200 OK\r\nContent-Length: 62914560\r\n\r\n";
    server.ServeStream("/endless", chunked, Chunk(), 0);
    server.ServeStream("/translate", chunked, Chunk(), 0);
    server.ServeStream("/huge", announced, QByteArray(64 * 1024, '{'), 0);

    struct Case {
        const char* name;
        WebRequest request;
        qint64 limit;
        const char* text;
    };
    WebRequest translation;
    translation.Method = "POST";
    translation.Url = QUrl(server.Base() + u"/translate"_s);
    translation.Body = "{}";
    WebRequest hugeLookup = DictSiteRequest(server.Base(), QString());
    hugeLookup.Url = QUrl(server.Base() + u"/huge"_s);
    const Case cases[] = {
        {"endless lookup page", DictSiteRequest(server.Base(), u"endless"_s), 4 * MiB,
         "The answer from 127.0.0.1 is larger than 4 MiB and was broken off."},
        {"endless translation", translation, 2 * MiB,
         "The answer from 127.0.0.1 is larger than 2 MiB and was broken off."},
        {"announced 60 MB", hugeLookup, 0,
         "The answer from 127.0.0.1 is larger than 4 MiB and was broken off."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WebResponse response = Fetch(c.request);
        ASSERT_FALSE(guardFired);
        EXPECT_FALSE(response.Ok);
        EXPECT_EQ(response.Error, QString::fromUtf8(c.text));
        EXPECT_TRUE(response.Body.isEmpty());
        // Nothing much beyond the limit was ever received, let alone kept.
        EXPECT_LE(received_, c.limit + MiB);
    }
}

TEST_F(WebLimits_, ADripEndsAtTheDeadlineThoughEveryByteRestartsTheIdleTimer) {
    server.ServeStream("/drip", "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n", "x", 100);
    WebRequest request = DictSiteRequest(server.Base(), u"drip"_s);
    EXPECT_EQ(request.Limits.DeadlineMs, 30000);
    EXPECT_EQ(WebRequest().Limits.DeadlineMs, 60000); // a translation
    request.Limits.DeadlineMs = 2000;
    // The client's first request loads what the network needs, which may take a good part of
    // the two seconds on a cold machine: done before the clock starts.
    server.ServePage("/warm", "warm");
    ASSERT_TRUE(fetch(DictSiteRequest(server.Base(), u"warm"_s)).Ok);
    const WebResponse response = Fetch(request);
    ASSERT_FALSE(guardFired);
    EXPECT_FALSE(response.Ok);
    EXPECT_EQ(response.Error, u"127.0.0.1 did not send its whole answer within 2 seconds."_s);
    EXPECT_GE(clock.elapsed(), 1900);
    EXPECT_GT(server.StreamedBytes(), 5);
}

TEST_F(WebLimits_, CloseStillEndsARequestAtOnce) {
    server.ServeStream("/drip", "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n", "x", 100);
    QTimer::singleShot(300, &server, [this] { fetch.Abort(); });
    const WebResponse response = Fetch(DictSiteRequest(server.Base(), u"drip"_s));
    EXPECT_FALSE(response.Ok);
    EXPECT_LT(clock.elapsed(), 2000);
}

} // namespace
