// HttpFetcher: the updater's HTTP client: fixed headers, cookies, no proxy, no redirects, and a
// transfer that fails after a stretch without data.
#pragma once

#include "Fetcher.h"

#include <QNetworkAccessManager>
#include <QObject>

class QNetworkReply;

class HttpFetcher : public QObject, public Fetcher {
    Q_OBJECT
public:
    explicit HttpFetcher(QObject* parent = nullptr);
    ~HttpFetcher() override;

    Result Get(const QUrl& url, const Progress& progress) override;
    void Abort() override;

    // How long a transfer may go without receiving anything.
    void SetIdleTimeout(int ms) { idleTimeoutMs_ = ms; }

private:
    QNetworkAccessManager manager_;
    QNetworkReply* reply_ = nullptr;
    bool aborted_ = false;
    int idleTimeoutMs_ = 30000;
};
