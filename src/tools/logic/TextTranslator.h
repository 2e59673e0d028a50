// SPDX-License-Identifier: GPL-3.0-or-later
// TextTranslator: TranslateText, through the web translator's page or a LibreTranslate server,
// chosen by the settings.
#pragma once

#include "WebFetch.h"

#include <QString>

#include <memory>

class ProgramContext;

// The language code the program sends for Chinese.
inline QString ChineseLanguageCode() {
    return QStringLiteral("zh-CN");
}

// The interface language is English when LangId, upper-cased, is "EN"; every other code (the
// empty one too) has English results translated.
bool IsEnglishInterface(const QString& langId);

struct TranslationResult {
    QString Text;  // empty when the answer held no translation
    QString Error; // the request failed: the failure's own text, or the server's message
    bool Ok() const { return Error.isEmpty(); }
};

class TextTranslator {
public:
    virtual ~TextTranslator() = default;
    // source, target: the program's language codes ("zh-CN", "de", "en").
    virtual TranslationResult Translate(const QString& text, const QString& source,
                                        const QString& target) = 0;
};

// TranslateText through the web translator's page: one GET of /translate_t, the answer scraped.
// A page without its marker gives an empty text and no error; only a failed request has one.
TranslationResult TranslateText(const WebFetch& fetch, const QString& base, const QString& text,
                                const QString& source, const QString& target,
                                ClientSettings settings);

class WebPageTranslator final : public TextTranslator {
public:
    WebPageTranslator(QString base, WebFetch fetch, ClientSettings settings)
        : base_(std::move(base)), fetch_(std::move(fetch)), settings_(settings) {}
    TranslationResult Translate(const QString& text, const QString& source,
                                const QString& target) override {
        return TranslateText(fetch_, base_, text, source, target, settings_);
    }

private:
    QString base_;
    WebFetch fetch_;
    ClientSettings settings_;
};

// config.ini [Translate] Engine ("libretranslate", or blank for the web translator of
// [Lookup] WebTranslator), Url and ApiKey.
struct TranslatorSettings {
    QString Engine;
    QString WebTranslator;
    QString LibreTranslateUrl;
    QString ApiKey;

    static TranslatorSettings Read(const ProgramContext& context);
};

struct TranslatorChoice {
    std::unique_ptr<TextTranslator> Translator; // null: no translator can be used
    // Why a translator that the settings ask for cannot be used; empty when none is set up.
    QString Problem;
};

// settings: LookupSource for the lookup's translations, Keep for the translation window.
TranslatorChoice MakeTranslator(const TranslatorSettings& settings, const WebFetch& fetch,
                                ClientSettings clientSettings);
