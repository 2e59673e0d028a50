// SPDX-License-Identifier: GPL-3.0-or-later
// TextTranslator: the web translator's page, and the choice of translator from the settings.
#include "TextTranslator.h"

#include "LibreTranslate.h"
#include "LookupRequests.h"
#include "LookupScrapers.h"
#include "ProgramContext.h"
#include "Settings.h"
#include "TextTools.h"

// Translates text through a web translator's page and decides from the settings which translator
// to build. TranslateText sends one request through the caller's fetch, then decodes the page and
// scrapes the translation from it. TranslatorSettings::Read collects the settings as plain texts,
// and MakeTranslator turns them into a choice that holds a translator or, where the settings rule
// one out, a Problem to report.
bool IsEnglishInterface(const QString& langId) {
    return langId.toUpper() == QLatin1String("EN");
}

TranslationResult TranslateText(const WebFetch& fetch, const QString& base, const QString& text,
                                const QString& source, const QString& target,
                                ClientSettings settings) {
    TranslationResult result;
    const WebResponse response = fetch(WebTranslatorRequest(base, text, source, target, settings));
    // A failed fetch passes on the response's error and leaves Text empty; the body is not looked
    // at.
    if (!response.Ok) {
        result.Error = response.Error;
        return result;
    }
    result.Text =
        ScrapeWebTranslation(SplitLines(DecodePage(response.Body, WebEndpoint::WebTranslator)));
    return result;
}

TranslatorSettings TranslatorSettings::Read(const ProgramContext& context) {
    TranslatorSettings s;
    s.Engine = ReadSettingText(context, Settings::TranslateEngine);
    s.LibreTranslateUrl = ReadSettingText(context, Settings::TranslateUrl);
    s.ApiKey = ReadSettingText(context, Settings::TranslateApiKey);
    s.WebTranslator = ReadSettingText(context, Settings::WebTranslator);
    return s;
}

TranslatorChoice MakeTranslator(const TranslatorSettings& settings, const WebFetch& fetch,
                                ClientSettings clientSettings) {
    TranslatorChoice choice;
    // Trimmed and in lower case, so " Web " selects the web page just as a blank setting does.
    const QString engine = Trimmed(settings.Engine).toLower();
    if (engine.isEmpty() || engine == QLatin1String("web")) {
        const QString base = NormalizeWebAddress(settings.WebTranslator, &choice.Problem);
        // With no usable address the choice goes back without a translator, along with whatever
        // NormalizeWebAddress put in Problem.
        if (!base.isEmpty())
            choice.Translator = std::make_unique<WebPageTranslator>(base, fetch, clientSettings);
        return choice;
    }
    if (engine != QLatin1String("libretranslate")) {
        choice.Problem = QStringLiteral("The translation engine \"%1\" is unknown; use "
                                        "\"libretranslate\" or leave it blank.")
                             .arg(Trimmed(settings.Engine));
        return choice;
    }
    const QString base = NormalizeWebAddress(settings.LibreTranslateUrl, &choice.Problem);
    if (base.isEmpty()) {
        // A problem already reported for the address is kept; this message covers an empty address
        // that came back without one.
        if (choice.Problem.isEmpty())
            choice.Problem = QStringLiteral("The LibreTranslate engine is chosen, but no server "
                                            "address is set.");
        return choice;
    }
    const QString apiKey = Trimmed(settings.ApiKey);
    // Tested on the normalized address and before the client is built, so a key is not handed to a
    // client for a refused address. Without a key this test does not apply.
    if (!apiKey.isEmpty() && !MaySendApiKey(base)) {
        choice.Problem = QStringLiteral("The API key is sent only over https, or over http to "
                                        "this computer; \"%1\" would send it in the clear.")
                             .arg(base);
        return choice;
    }
    choice.Translator = std::make_unique<LibreTranslateClient>(base, apiKey, fetch, clientSettings);
    return choice;
}
