// SPDX-License-Identifier: GPL-3.0-or-later
// WebFetch: the one HTTP request the lookup and translation logic hands to a transport.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <utility>

// How the transport treats its connection for this request.
enum class ClientSettings {
    // Leave the client as it is (the translation window's requests).
    Keep,
    // A lookup source: close any open connection first, follow redirects, and give up when no
    // byte arrives for LookupReadTimeoutMs.
    LookupSource,
};

inline constexpr int LookupReadTimeoutMs = 30000;

// How much one answer may bring and how long the whole request may take, whatever the pace of
// its bytes: a server that drips or never ends must not keep a window busy or fill memory.
struct WebLimits {
    qint64 MaxBodyBytes = 0;
    int DeadlineMs = 0;
};
// A dictionary page or a lookup source's answer.
inline constexpr WebLimits LookupPageLimits{4 * 1024 * 1024, 30000};
// A translation service's answer.
inline constexpr WebLimits TranslationLimits{2 * 1024 * 1024, 60000};

struct WebRequest {
    QByteArray Method = QByteArrayLiteral("GET");
    QUrl Url;
    QList<std::pair<QByteArray, QByteArray>> Headers; // sent in this order
    QByteArray Body;
    ClientSettings Settings = ClientSettings::Keep;
    WebLimits Limits = TranslationLimits;

    // The value of the first header of that name (case ignored); empty when absent.
    QByteArray Header(const QByteArray& name) const {
        for (const auto& [key, value] : Headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        }
        return QByteArray();
    }
};

struct WebResponse {
    bool Ok = false; // a 2xx answer arrived whole
    int Status = 0;  // the HTTP status, 0 when none arrived
    // The body, also of an error status, so that a server's own error message can be shown.
    QByteArray Body;
    QString Error; // the failure's own text when not Ok
};

// Sends one request and waits for its answer (keeping the event loop running meanwhile).
using WebFetch = std::function<WebResponse(const WebRequest&)>;
