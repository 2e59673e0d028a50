// HttpClient: one HTTP client per user of the network, which keeps events flowing while it waits.
#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

class QEventLoop;
class QNetworkReply;

// Fixed Accept and User-Agent headers, cookies kept, no proxy, redirects followed (never from
// https down to http) unless switched off, and a time-out. A request runs a local event loop, so
// the program keeps handling events while it waits; a second Get meanwhile fails at once instead of
// nesting.
class HttpClient : public QObject {
    Q_OBJECT
public:
    explicit HttpClient(QObject* parent = nullptr);
    ~HttpClient() override;

    struct Reply {
        bool Ok = false; // a 2xx answer arrived whole
        QByteArray Body;
        QString Error; // the failure's message text when not Ok
        int Status = 0;
    };

    // Waits with a local event loop until the answer is complete, failed, aborted or timed out.
    Reply Get(const QUrl& url);
    bool Busy() const { return reply_ != nullptr; }
    // Ends a running Get, which then returns a failure.
    void Abort();
    // Milliseconds a whole request may take; 0 waits for ever.
    void SetTimeout(int ms) { timeoutMs_ = ms; }
    // Off: a redirect answer (3xx) is not followed and fails like any other non-2xx answer.
    void SetFollowRedirects(bool follow);

signals:
    // Bytes of the running answer received so far, and its whole size (-1 while unknown).
    void Progress(qint64 received, qint64 total);

private:
    QNetworkAccessManager manager_;
    QNetworkReply* reply_ = nullptr;
    QEventLoop* loop_ = nullptr;
    int timeoutMs_ = 30000;
};
