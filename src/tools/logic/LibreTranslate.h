// SPDX-License-Identifier: GPL-3.0-or-later
// LibreTranslate: a self-hosted, open-source translation server (its JSON POST /translate).
#pragma once

#include "TextTranslator.h"
#include "WebFetch.h"

#include <QString>

// The server's code for one of the program's language codes: lower case, a regional form by
// its language ("zh-CN" -> "zh", "pt_BR" -> "pt").
QString LibreTranslateLanguage(const QString& code);

// POST base + "/translate" with the JSON object {q, source, target, format: "text"} and
// api_key when one is given. base: an address from NormalizeWebAddress.
WebRequest LibreTranslateRequest(const QString& base, const QString& apiKey, const QString& text,
                                 const QString& source, const QString& target,
                                 ClientSettings settings);

// The translation of an answer; the server's own error message when it sent one, else the
// failure of the request.
TranslationResult ParseLibreTranslateResponse(const WebResponse& response);

// Whether a key may be sent to this address: over https, or over http only to this computer,
// so that the key never crosses a network in the clear.
bool MaySendApiKey(const QString& base);

class LibreTranslateClient final : public TextTranslator {
public:
    LibreTranslateClient(QString base, QString apiKey, WebFetch fetch, ClientSettings settings)
        : base_(std::move(base)), apiKey_(std::move(apiKey)), fetch_(std::move(fetch)),
          settings_(settings) {}
    TranslationResult Translate(const QString& text, const QString& source,
                                const QString& target) override;

private:
    QString base_;
    QString apiKey_;
    WebFetch fetch_;
    ClientSettings settings_;
};
