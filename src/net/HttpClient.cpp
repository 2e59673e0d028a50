// SPDX-License-Identifier: GPL-3.0-or-later
// HttpClient: GET into memory through QNetworkAccessManager, waiting in a local event loop.
#include "HttpClient.h"

#include <QEventLoop>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <utility>

// Makes asynchronous requests look synchronous: Send starts one, runs a local event loop until it
// ends, and turns the outcome into a Reply. reply_ and loop_ are set only during that wait; they
// mark the client as busy and let Abort and the destructor end the wait.
HttpClient::HttpClient(QObject* parent) : QObject(parent) {
    manager_.setProxy(QNetworkProxy::NoProxy);
    manager_.setCookieJar(new QNetworkCookieJar(&manager_));
}

// Exit may destroy the client while a Get waits further down the stack: end that wait, and Get
// notices that its client is gone.
HttpClient::~HttpClient() {
    if (reply_)
        reply_->abort();
    if (loop_)
        loop_->quit();
}

HttpClient::Reply HttpClient::Get(const QUrl& url, qint64 maxBodyBytes) {
    Request request;
    request.Url = url;
    request.MaxBodyBytes = maxBodyBytes;
    return Send(request);
}

// What one transfer collected: the body as it arrived, and which limit ended it.
struct HttpClient::Transfer {
    qint64 MaxBytes = 0;
    QByteArray Body;
    bool TooLarge = false;
    bool TimedOut = false;
};

QNetworkReply* HttpClient::Start(const Request& sent) {
    QNetworkRequest request(sent.Url);
    request.setRawHeader("Accept", "text/html, */*");
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QByteArrayLiteral("Mozilla/3.0 (compatible; Indy Library)"));
    for (const auto& [name, value] : sent.Headers)
        request.setRawHeader(name, value);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         followRedirects_ ? QNetworkRequest::NoLessSafeRedirectPolicy
                                          : QNetworkRequest::ManualRedirectPolicy);
    if (readTimeoutMs_ > 0)
        request.setTransferTimeout(readTimeoutMs_);
    if (sent.FreshConnection)
        manager_.clearConnectionCache();
    QNetworkReply* reply = sent.Method == "GET" && sent.Body.isEmpty()
                               ? manager_.get(request)
                               : manager_.sendCustomRequest(request, sent.Method, sent.Body);

    // The network thread stops reading the socket while this much waits unread, so an answer
    // faster than this thread is held back by the server instead of piling up in memory.
    constexpr qint64 ReadBufferBytes = 256 * 1024;
    reply->setReadBufferSize(ReadBufferBytes);
    // A request with a body may reach the network thread before the line above does, which
    // then drops the size; once the body is on its way the answer's reader surely exists.
    connect(reply, &QNetworkReply::uploadProgress, reply,
            [reply] { reply->setReadBufferSize(ReadBufferBytes); });
    return reply;
}

// The body is taken out of the reply as it arrives, so the reply's own buffer stays small and
// the limit is checked against every piece before it is kept.
void HttpClient::Collect(QNetworkReply* reply, QEventLoop& loop, Transfer& t) {
    const qint64 maxBytes = t.MaxBytes;
    const auto stop = [&t, reply] {
        t.TooLarge = true;
        reply->abort();
    };
    // Counted where the bytes arrive, before they are handed out as readyRead: a request with
    // a body is not held back by the read buffer, so its answer can run ahead of readyRead.
    connect(reply, &QNetworkReply::downloadProgress, &loop,
            [&t, stop, maxBytes](qint64 received, qint64) {
                if (maxBytes > 0 && received > maxBytes && !t.TooLarge)
                    stop();
            });
    connect(reply, &QNetworkReply::metaDataChanged, &loop, [&t, stop, maxBytes, reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (maxBytes > 0 && length.isValid() && length.toLongLong() > maxBytes && !t.TooLarge)
            stop();
    });
    connect(reply, &QNetworkReply::readyRead, &loop, [&t, stop, maxBytes, reply] {
        if (t.TooLarge)
            return;
        if (maxBytes > 0 && t.Body.size() + reply->bytesAvailable() > maxBytes) {
            stop();
            return;
        }
        t.Body += reply->readAll();
    });
}

HttpClient::Reply HttpClient::Send(const Request& sent) {
    Reply result;
    if (reply_) {
        result.Error = QStringLiteral("Another download is still running.");
        return result;
    }
    QNetworkReply* reply = Start(sent);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    Transfer transfer;
    transfer.MaxBytes = sent.MaxBodyBytes;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    Collect(reply, loop, transfer);
    connect(reply, &QNetworkReply::downloadProgress, this, &HttpClient::Progress);
    connect(&timer, &QTimer::timeout, &loop, [&transfer, reply] {
        transfer.TimedOut = true;
        reply->abort();
    });
    if (timeoutMs_ > 0)
        timer.start(timeoutMs_);
    reply_ = reply;
    loop_ = &loop;
    aborted_ = false;
    const QPointer<HttpClient> self(this);
    if (!reply->isFinished())
        loop.exec();
    if (!self) { // the reply went with the client
        result.Error = QStringLiteral("The download was cancelled.");
        return result;
    }
    reply_ = nullptr;
    loop_ = nullptr;
    if (!reply->isFinished()) // the application is quitting and ended every loop
        reply->abort();
    Finish(reply, sent.Url, transfer, result);
    reply->deleteLater();
    return result;
}

// The reply's status, body and error, or the limit that ended it.
void HttpClient::Finish(QNetworkReply* reply, const QUrl& url, Transfer& t, Reply& result) const {
    result.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!t.TooLarge && !t.TimedOut) {
        t.Body += reply->readAll();
        t.TooLarge = t.MaxBytes > 0 && t.Body.size() > t.MaxBytes;
    }
    if (t.TooLarge) {
        result.Exceeded = Limit::TooLarge;
        result.Error = QStringLiteral("The answer from %1 is larger than %2 bytes.")
                           .arg(url.toString())
                           .arg(t.MaxBytes);
        return;
    }
    if (t.TimedOut) {
        result.Exceeded = Limit::Deadline;
        result.Error = QStringLiteral("No answer from %1 within %2 seconds.")
                           .arg(url.toString())
                           .arg(timeoutMs_ / 1000.0);
        return;
    }
    // An error status still carries the server's own explanation.
    if (result.Status != 0)
        result.Body = std::move(t.Body);
    if (reply->error() == QNetworkReply::OperationCanceledError && readTimeoutMs_ > 0 &&
        result.Status == 0 && !aborted_) {
        result.Exceeded = Limit::Idle;
        result.Error = QStringLiteral("No data from %1 for %2 seconds.")
                           .arg(url.toString())
                           .arg(readTimeoutMs_ / 1000.0);
    } else if (reply->error() != QNetworkReply::NoError)
        result.Error = reply->errorString();
    else if (result.Status < 200 || result.Status > 299)
        result.Error = QStringLiteral("%1 answered with status %2.")
                           .arg(reply->url().toString())
                           .arg(result.Status);
    else
        result.Ok = true;
}

void HttpClient::Abort() {
    // Send clears this flag, so an Abort while idle does not affect the next request.
    aborted_ = true;
    if (reply_)
        reply_->abort();
}
