// SPDX-License-Identifier: GPL-3.0-or-later
// Fetcher: how the update run gets a file from the update folder; tests and the HTTP client
// both implement it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

class Fetcher {
public:
    struct Result {
        bool Ok = false;
        QByteArray Body;
        QString Error; // the failure's message when not Ok
    };
    // Bytes received so far and the announced length (-1 when not announced).
    using Progress = std::function<void(qint64 received, qint64 total)>;

    virtual ~Fetcher() = default;
    // Fetches the whole file into memory; events keep being handled while it waits.
    virtual Result Get(const QUrl& url, const Progress& progress) = 0;
    // Breaks off a running Get, which then fails.
    virtual void Abort() = 0;
    // The most bytes the next Gets may bring (0: any number); a longer file fails as soon as
    // it is known to be longer.
    virtual void SetMaxBytes(qint64 bytes) { maxBytes_ = bytes; }
    qint64 MaxBytes() const { return maxBytes_; }

private:
    qint64 maxBytes_ = 0;
};
