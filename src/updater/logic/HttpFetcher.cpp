// SPDX-License-Identifier: GPL-3.0-or-later
// HttpFetcher: an idle timer restarted by every piece of data, around one HttpClient::Get.
#include "HttpFetcher.h"

#include <QPointer>
#include <QTimer>

HttpFetcher::HttpFetcher(QObject* parent) : QObject(parent) {
    // A release file may take long as a whole; only silence ends it (the idle timer below).
    client_.SetTimeout(0);
    // A release file comes from the update folder itself, never from somewhere it points to.
    client_.SetFollowRedirects(false);
}

Fetcher::Result HttpFetcher::Get(const QUrl& url, const Progress& progress) {
    Result result;
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) {
        result.Error =
            QStringLiteral("\"%1\" is not an http or https address.").arg(url.toDisplayString());
        return result;
    }
    if (client_.Busy()) {
        result.Error = QStringLiteral("Another download is still running.");
        return result;
    }
    aborted_ = false;
    bool timedOut = false;
    QTimer idle;
    idle.setSingleShot(true);
    connect(&idle, &QTimer::timeout, this, [this, &timedOut] {
        timedOut = true;
        client_.Abort();
    });
    const QMetaObject::Connection feed =
        connect(&client_, &HttpClient::Progress, this,
                [this, &idle, &progress](qint64 received, qint64 total) {
                    if (idleTimeoutMs_ > 0)
                        idle.start(idleTimeoutMs_);
                    if (progress)
                        progress(received, total);
                });
    if (progress)
        progress(0, -1);
    if (idleTimeoutMs_ > 0)
        idle.start(idleTimeoutMs_);

    const QPointer<HttpFetcher> self(this);
    const HttpClient::Reply reply = client_.Get(url, MaxBytes());
    if (!self) { // destroyed while waiting
        result.Error = QStringLiteral("The transfer was broken off.");
        return result;
    }
    disconnect(feed);
    if (timedOut)
        result.Error = QStringLiteral("Nothing was received from %1 for %2 seconds.")
                           .arg(url.toDisplayString())
                           .arg(idleTimeoutMs_ / 1000.0);
    else if (aborted_)
        result.Error = QStringLiteral("The transfer was broken off.");
    else if (reply.Exceeded == HttpClient::Limit::TooLarge)
        result.Error = QStringLiteral("%1 is larger than the %2 bytes the release gives for it.")
                           .arg(url.toDisplayString())
                           .arg(MaxBytes());
    else if (!reply.Ok)
        result.Error = reply.Error;
    else {
        result.Ok = true;
        result.Body = reply.Body;
    }
    return result;
}

void HttpFetcher::Abort() {
    if (!client_.Busy())
        return;
    aborted_ = true;
    client_.Abort();
}
