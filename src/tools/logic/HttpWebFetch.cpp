// SPDX-License-Identifier: GPL-3.0-or-later
// HttpWebFetch: maps a WebRequest's settings onto the HttpClient's switches.
#include "HttpWebFetch.h"

#include "ProgramContext.h"
#include "TextTools.h"

// Copies a request into the client's own form, sends it through the one client_ and copies the
// reply back. A reply broken off by the size limit or the deadline gets its error text from
// LimitText, in the program's language where there is one; other failures keep the client's text.
WebResponse HttpWebFetch::operator()(const WebRequest& request) {
    HttpClient::Request sent;
    sent.Method = request.Method;
    sent.Url = request.Url;
    sent.Headers = request.Headers;
    sent.Body = request.Body;
    sent.MaxBodyBytes = request.Limits.MaxBodyBytes;
    const bool lookupSource = request.Settings == ClientSettings::LookupSource;
    sent.FreshConnection = lookupSource;
    // Set before each send, since client_ and its settings outlive a single request.
    client_.SetFollowRedirects(true);
    // Silence ends a request early; the deadline ends one whose bytes keep trickling in.
    client_.SetReadTimeout(LookupReadTimeoutMs);
    client_.SetTimeout(request.Limits.DeadlineMs);
    const HttpClient::Reply reply = client_.Send(sent);
    WebResponse response;
    response.Ok = reply.Ok;
    response.Status = reply.Status;
    response.Body = reply.Body;
    response.Error = reply.Error;
    if (reply.Exceeded == HttpClient::Limit::TooLarge ||
        reply.Exceeded == HttpClient::Limit::Deadline)
        response.Error = LimitText(request, reply.Exceeded);
    return response;
}

// Called for the two limits only, so whatever is not TooLarge is worded as the deadline.
QString HttpWebFetch::LimitText(const WebRequest& request, HttpClient::Limit exceeded) const {
    const QString host = request.Url.host();
    const bool tooLarge = exceeded == HttpClient::Limit::TooLarge;
    // Whole units by integer division: a deadline of 30000 ms is told as 30 seconds.
    const QVariant amount = tooLarge ? QVariant(request.Limits.MaxBodyBytes / (1024 * 1024))
                                     : QVariant(request.Limits.DeadlineMs / 1000);
    const QString key =
        tooLarge ? QStringLiteral("AnswerTooLarge") : QStringLiteral("AnswerTooSlow");
    QString pattern = context_ ? context_->LangText(QStringLiteral("Common"), key) : QString();
    if (pattern.isEmpty())
        pattern = tooLarge ? QStringLiteral("The answer from %s is larger than %d MiB and was "
                                            "broken off.")
                           : QStringLiteral("%s did not send its whole answer within %d seconds.");
    // Host first, number second, the order of the placeholders in both English patterns.
    return FormatText(pattern, {host, amount});
}
