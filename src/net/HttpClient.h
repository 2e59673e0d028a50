// SPDX-License-Identifier: GPL-3.0-or-later
// HttpClient: one HTTP client per user of the network, which keeps events flowing while it waits.
#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

#include <utility>

class QEventLoop;
class QNetworkReply;

// Fixed Accept and User-Agent headers (a request may replace them), cookies kept, no proxy,
// redirects followed (never from https down to http) unless switched off, and time-outs. A request
// runs a local event loop, so the program keeps handling events while it waits; a second Get
// meanwhile fails at once instead of nesting.
class HttpClient : public QObject {
    Q_OBJECT
public:
    explicit HttpClient(QObject* parent = nullptr);
    ~HttpClient() override;

    struct Request {
        QByteArray Method = QByteArrayLiteral("GET");
        QUrl Url;
        // Sent after the client's own headers; a header of the same name replaces the client's.
        QList<std::pair<QByteArray, QByteArray>> Headers;
        QByteArray Body; // sent when not empty, or when the method is not GET
        // Close the kept-alive connections before this request.
        bool FreshConnection = false;
        // The most bytes of body the answer may carry; 0 takes any size. A longer answer is
        // broken off as soon as it is known to be longer (its announced length or the bytes
        // received), so it never sits in memory whole.
        qint64 MaxBodyBytes = 0;
    };

    // Which of the request's limits ended it.
    enum class Limit {
        None,
        TooLarge, // the body was longer than MaxBodyBytes
        Deadline, // the whole request took longer than SetTimeout allows
        Idle,     // nothing arrived for longer than SetReadTimeout allows
    };

    struct Reply {
        bool Ok = false; // a 2xx answer arrived whole
        // The answer's body, also of an error status (a server's own message).
        QByteArray Body;
        QString Error; // the failure's message text when not Ok
        int Status = 0;
        Limit Exceeded = Limit::None;
    };

    // Waits with a local event loop until the answer is complete, failed, aborted or timed out.
    Reply Get(const QUrl& url, qint64 maxBodyBytes = 0);
    Reply Send(const Request& request);
    bool Busy() const { return reply_ != nullptr; }
    // Ends a running Get, which then returns a failure.
    void Abort();
    // Milliseconds a whole request may take, however steadily its bytes arrive; 0 waits for ever.
    void SetTimeout(int ms) { timeoutMs_ = ms; }
    // Milliseconds without a byte of the answer before giving up; 0 waits for ever.
    void SetReadTimeout(int ms) { readTimeoutMs_ = ms; }
    // Whether redirects are followed (never from https down to http); on by default.
    void SetFollowRedirects(bool follow) { followRedirects_ = follow; }

signals:
    // Bytes of the running answer received so far, and its whole size (-1 while unknown).
    void Progress(qint64 received, qint64 total);

private:
    struct Transfer;
    QNetworkReply* Start(const Request& sent);
    void Collect(QNetworkReply* reply, QEventLoop& loop, Transfer& transfer);
    void Finish(QNetworkReply* reply, const QUrl& url, Transfer& transfer, Reply& result) const;

    QNetworkAccessManager manager_;
    QNetworkReply* reply_ = nullptr;
    QEventLoop* loop_ = nullptr;
    int timeoutMs_ = 30000;
    int readTimeoutMs_ = 0;
    bool followRedirects_ = true;
    bool aborted_ = false;
};
