// SPDX-License-Identifier: GPL-3.0-or-later
// HttpFetcher: the update run's transfers through the program's HTTP client, failing after a
// stretch without data instead of after a fixed total time.
#pragma once

#include "Fetcher.h"
#include "HttpClient.h"

#include <QObject>

class HttpFetcher : public QObject, public Fetcher {
    Q_OBJECT
public:
    explicit HttpFetcher(QObject* parent = nullptr);

    Result Get(const QUrl& url, const Progress& progress) override;
    void Abort() override;

    // How long a transfer may go without receiving anything.
    void SetIdleTimeout(int ms) { idleTimeoutMs_ = ms; }

private:
    HttpClient client_;
    bool aborted_ = false;
    int idleTimeoutMs_ = 30000;
};
