// HttpWebFetch: the lookup's and the translation's requests sent with the program's HttpClient.
#pragma once

#include "HttpClient.h"
#include "WebFetch.h"

// One client per window: the events keep flowing while a request waits, Abort ends it, and a
// second request meanwhile fails at once.
class HttpWebFetch {
public:
    HttpWebFetch();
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

private:
    HttpClient client_;
};
