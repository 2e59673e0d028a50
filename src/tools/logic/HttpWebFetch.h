// SPDX-License-Identifier: GPL-3.0-or-later
// HttpWebFetch: the lookup's and the translation's requests sent with the program's HttpClient.
#pragma once

#include "HttpClient.h"
#include "WebFetch.h"

class ProgramContext;

// One client per window: the events keep flowing while a request waits, Abort ends it, and a
// second request meanwhile fails at once.
class HttpWebFetch {
public:
    HttpWebFetch() = default;
    HttpWebFetch(const HttpWebFetch&) = delete;
    HttpWebFetch& operator=(const HttpWebFetch&) = delete;

    WebResponse operator()(const WebRequest& request);
    // A WebFetch that sends through this object, which must outlive it.
    WebFetch Function() {
        return [this](const WebRequest& request) { return (*this)(request); };
    }
    bool Busy() const { return client_.Busy(); }
    void Abort() { client_.Abort(); }
    HttpClient& Client() { return client_; }
    // The language file the failures of the request's limits are told in; without one they
    // are told in English.
    void SetLanguage(const ProgramContext& context) { context_ = &context; }

private:
    QString LimitText(const WebRequest& request, HttpClient::Limit exceeded) const;

    HttpClient client_;
    const ProgramContext* context_ = nullptr;
};
