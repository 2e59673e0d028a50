// HttpFetcher: one GET at a time, waited for with a local event loop.
#include "HttpFetcher.h"

#include <QEventLoop>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

HttpFetcher::HttpFetcher(QObject* parent) : QObject(parent) {
    manager_.setProxy(QNetworkProxy::NoProxy);
    manager_.setCookieJar(new QNetworkCookieJar(&manager_));
    // A redirect answer is a failed transfer: release files come from the update folder only.
    manager_.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

HttpFetcher::~HttpFetcher() {
    if (reply_)
        reply_->abort();
}

Fetcher::Result HttpFetcher::Get(const QUrl& url, const Progress& progress) {
    Result result;
    if (reply_) {
        result.Error = QStringLiteral("Another download is still running.");
        return result;
    }
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) {
        result.Error =
            QStringLiteral("\"%1\" is not an http or https address.").arg(url.toDisplayString());
        return result;
    }
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "text/html, */*");
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QByteArrayLiteral("Mozilla/3.0 (compatible; Indy Library)"));
    QNetworkReply* reply = manager_.get(request);
    reply_ = reply;
    aborted_ = false;

    QEventLoop loop;
    QTimer idle;
    idle.setSingleShot(true);
    bool timedOut = false;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(&idle, &QTimer::timeout, &loop, [&timedOut, reply] {
        timedOut = true;
        reply->abort();
    });
    connect(reply, &QNetworkReply::downloadProgress, &loop,
            [&idle, &progress, this](qint64 received, qint64 total) {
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
    if (!reply->isFinished())
        loop.exec();
    if (!self) {
        result.Error = QStringLiteral("The transfer was broken off.");
        return result;
    }
    reply_ = nullptr;
    if (!reply->isFinished()) // every loop was ended, the application is quitting
        reply->abort();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (timedOut)
        result.Error = QStringLiteral("Nothing was received from %1 for %2 seconds.")
                           .arg(url.toDisplayString())
                           .arg(idleTimeoutMs_ / 1000.0);
    else if (aborted_)
        result.Error = QStringLiteral("The transfer was broken off.");
    else if (reply->error() != QNetworkReply::NoError && status == 0)
        result.Error = reply->errorString();
    else if (status < 200 || status > 299)
        result.Error =
            QStringLiteral("%1 answered with status %2.").arg(url.toDisplayString()).arg(status);
    else if (reply->error() != QNetworkReply::NoError)
        result.Error = reply->errorString();
    else {
        result.Ok = true;
        result.Body = reply->readAll();
    }
    reply->deleteLater();
    return result;
}

void HttpFetcher::Abort() {
    if (!reply_)
        return;
    aborted_ = true;
    reply_->abort();
}
