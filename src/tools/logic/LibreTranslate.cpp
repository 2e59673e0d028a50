// SPDX-License-Identifier: GPL-3.0-or-later
// LibreTranslate: request, answer and client of a LibreTranslate-compatible server.
#include "LibreTranslate.h"

#include "TextTools.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QUrl>

// Turns a text and two language codes into a JSON POST, and the server's answer back into a
// translation or an error text. LibreTranslateClient::Translate joins the steps: it builds the
// request from its stored address, key and settings, passes it to the fetch function it was given,
// and parses the response. Language codes are cut to their first part on the way out, so "pt_BR"
// is sent as "pt". The functions share no state; the check of whether an address may receive a key
// stands apart from this path.
QString LibreTranslateLanguage(const QString& code) {
    QString c = Trimmed(code).toLower();
    c.replace(QLatin1Char('_'), QLatin1Char('-'));
    const qsizetype dash = c.indexOf(QLatin1Char('-'));
    // The server knows Chinese as "zh"; the program's "zh-CN" is simplified Chinese.
    return dash < 0 ? c : c.left(dash);
}

WebRequest LibreTranslateRequest(const QString& base, const QString& apiKey, const QString& text,
                                 const QString& source, const QString& target,
                                 ClientSettings settings) {
    QJsonObject body{
        {QStringLiteral("q"), text},
        {QStringLiteral("source"), LibreTranslateLanguage(source)},
        {QStringLiteral("target"), LibreTranslateLanguage(target)},
        {QStringLiteral("format"), QStringLiteral("text")},
    };
    // Without a key the field is left out altogether, not sent empty.
    if (!apiKey.isEmpty())
        body.insert(QStringLiteral("api_key"), apiKey);
    WebRequest request;
    request.Method = QByteArrayLiteral("POST");
    // The base must have no trailing "/", as NormalizeWebAddress returns it, or the path would
    // start with two.
    request.Url = QUrl(base + QStringLiteral("/translate"));
    request.Headers = {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")},
                       {QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")}};
    request.Body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    request.Settings = settings;
    return request;
}

TranslationResult ParseLibreTranslateResponse(const WebResponse& response) {
    TranslationResult result;
    // A body that is not a JSON object gives an empty object, so the lookups below find nothing
    // and the later checks decide.
    const QJsonObject answer = QJsonDocument::fromJson(response.Body).object();
    const QString serverError = answer.value(QStringLiteral("error")).toString();
    // Checked before response.Ok, so that the server's own explanation is preferred to the bare
    // status of a failed request.
    if (!serverError.isEmpty()) {
        result.Error = serverError;
        return result;
    }
    if (!response.Ok) {
        result.Error = !response.Error.isEmpty()
                           ? response.Error
                           : QStringLiteral("The translation server answered with status %1.")
                                 .arg(response.Status);
        return result;
    }
    const QJsonValue text = answer.value(QStringLiteral("translatedText"));
    // Tells a missing or non-text value from an empty string, which is accepted as a translation.
    if (!text.isString()) {
        result.Error = QStringLiteral("The translation server's answer holds no translation.");
        return result;
    }
    result.Text = text.toString();
    return result;
}

bool MaySendApiKey(const QString& base) {
    const QUrl url(base);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = url.host().toLower();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

TranslationResult LibreTranslateClient::Translate(const QString& text, const QString& source,
                                                  const QString& target) {
    return ParseLibreTranslateResponse(
        fetch_(LibreTranslateRequest(base_, apiKey_, text, source, target, settings_)));
}
