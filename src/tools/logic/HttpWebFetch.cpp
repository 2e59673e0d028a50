// HttpWebFetch: maps a WebRequest's settings onto the HttpClient's switches.
#include "HttpWebFetch.h"

HttpWebFetch::HttpWebFetch() {
    // The read time-out below is the limit; a slow but living answer may take longer.
    client_.SetTimeout(0);
}

WebResponse HttpWebFetch::operator()(const WebRequest& request) {
    HttpClient::Request sent;
    sent.Method = request.Method;
    sent.Url = request.Url;
    sent.Headers = request.Headers;
    sent.Body = request.Body;
    const bool lookupSource = request.Settings == ClientSettings::LookupSource;
    sent.FreshConnection = lookupSource;
    client_.SetFollowRedirects(true);
    client_.SetReadTimeout(LookupReadTimeoutMs);
    const HttpClient::Reply reply = client_.Send(sent);
    WebResponse response;
    response.Ok = reply.Ok;
    response.Status = reply.Status;
    response.Body = reply.Body;
    response.Error = reply.Error;
    return response;
}
