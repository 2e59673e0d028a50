// SPDX-License-Identifier: GPL-3.0-or-later
// DictionaryLookup: one lookup from the chosen source, with the examples of the dictionary site.
#include "DictionaryLookup.h"

#include "BusyGuard.h"
#include "OfflineSource.h"
#include "TextTools.h"
#include "TextTranslator.h"

namespace {

// Answers one word at a time from the offline dictionary or a web source, gathering definition,
// examples and error in one LookupResult. Lookup checks the request, then hands the result to
// OfflineLookup or WebLookup. On the web path a page goes through FetchLines, a scraper and Shown,
// which translates where needed; a step that fails leaves its message in result.Error and returns
// false up to Lookup, which sets Failed. busy_ and definitionLineIndex_ are kept in the object
// between calls.
WebEndpoint EndpointOf(LookupSource source) {
    // The cast holds only while the web sources have the same numbers in both enums; reordering
    // one alone would send requests to the wrong site. Offline has no endpoint, so callers sort it
    // out first.
    return static_cast<WebEndpoint>(static_cast<int>(source));
}

} // namespace

// Text of nothing but white space counts as not found. ExampleSentences is left alone, so the
// placeholder shows up only among the lines for display.
void LookupResult::ShowNotFound(const QString& noDefinition, const QString& noExamples) {
    if (Trimmed(Definition).isEmpty())
        Definition = noDefinition;
    if (Trimmed(ExampleLines.join(QLatin1Char('\n'))).isEmpty())
        ExampleLines = QStringList{noExamples};
}

// Either pointer may be null: without a translator texts stay in English, and without an offline
// dictionary the Offline source is not set up. Both are used during lookups and must stay valid
// that long.
DictionaryLookup::DictionaryLookup(LookupSites sites, QString langId, WebFetch fetch,
                                   TextTranslator* translator, const OfflineDictionary* offline)
    : sites_(std::move(sites)), langId_(std::move(langId)), fetch_(std::move(fetch)),
      translator_(translator), offline_(offline) {}

bool DictionaryLookup::IsSetUp(LookupSource source) const {
    if (source == LookupSource::Offline)
        return offline_ != nullptr;
    return sites_.IsSetUp(EndpointOf(source));
}

QString DictionaryLookup::SourceName(LookupSource source) const {
    if (source == LookupSource::Offline)
        return OfflineSourceName();
    return sites_.Name(EndpointOf(source));
}

LookupSource DictionaryLookup::DefaultSource() const {
    for (int i = 0; i < LookupSourceCount - 1; ++i) {
        if (IsSetUp(static_cast<LookupSource>(i)))
            return static_cast<LookupSource>(i);
    }
    // Returned without asking IsSetUp, so Lookup may still answer NotSetUp for the default source.
    return LookupSource::Offline;
}

LookupResult DictionaryLookup::Lookup(const QString& wordText, LookupSource source) {
    LookupResult result;
    if (busy_) {
        result.Status = LookupResult::Outcome::Busy;
        return result;
    }
    if (Trimmed(wordText).isEmpty()) {
        result.Status = LookupResult::Outcome::EmptyWord;
        return result;
    }
    if (!IsSetUp(source)) {
        result.Status = LookupResult::Outcome::NotSetUp;
        if (source != LookupSource::Offline)
            result.Error = sites_.Problem(EndpointOf(source));
        return result;
    }
    // Taken after the checks, so a call turned away as Busy does not touch the flag of the lookup
    // under way.
    const BusyGuard guard(busy_);
    // OfflineLookup cannot fail as a whole: result.Error may be set while Status is not Failed.
    if (source == LookupSource::Offline)
        OfflineLookup(wordText, result);
    else if (!WebLookup(wordText, source, result))
        result.Status = LookupResult::Outcome::Failed;
    return result;
}

// False means that a fetch or a translation failed. What was filled in before stays in result, so
// a Failed result can still hold a definition when only the examples went wrong.
bool DictionaryLookup::WebLookup(const QString& word, LookupSource source, LookupResult& result) {
    QStringList lines;
    const QString dictSite = sites_.Base(WebEndpoint::DictSite);
    if (source == LookupSource::DictSite) {
        // Definition and examples come from the one page.
        if (!FetchLines(DictSiteRequest(dictSite, word), WebEndpoint::DictSite, lines, result))
            return false;
        const DictSiteDefinition definition = ScrapeDictSiteDefinition(lines);
        // Without a marker the index keeps its earlier value. AddDictSiteExamples passes it to the
        // scraper, also for lookups from the other web sources.
        if (definition.MarkerLine >= 0)
            definitionLineIndex_ = definition.MarkerLine;
        if (!Shown(definition.Text, result.Definition, result))
            return false;
        return AddDictSiteExamples(lines, result);
    }
    if (source == LookupSource::SearchDict) {
        if (!FetchLines(SearchDictRequest(sites_.Base(WebEndpoint::SearchDict), word),
                        WebEndpoint::SearchDict, lines, result))
            return false;
        const QString definition = ScrapeSearchDictDefinition(lines);
        QString shown;
        if (!Shown(definition, shown, result))
            return false;
        result.Definition = Translates() ? QStringLiteral("  ") + shown : shown;
    } else if (!PortalDefinition(word, result)) {
        return false;
    }
    // The examples always come from the dictionary site; without its address there are none.
    if (dictSite.isEmpty())
        return true;
    // A second page for these sources; if it fails, the whole lookup counts as failed, even with a
    // definition at hand.
    if (!FetchLines(DictSiteRequest(dictSite, word), WebEndpoint::DictSite, lines, result))
        return false;
    return AddDictSiteExamples(lines, result);
}

// The portal sometimes answers with an empty result; it is asked again, up to PortalAttempts
// times in all, until the definition is not empty.
bool DictionaryLookup::PortalDefinition(const QString& word, LookupResult& result) {
    const WebRequest request =
        PortalTranslatorRequest(sites_.Base(WebEndpoint::PortalTranslator), word);
    for (int attempt = 0; attempt < PortalAttempts && result.Definition.isEmpty(); ++attempt) {
        QStringList lines;
        // Only an empty answer is asked for again; a failed fetch or translation ends the lookup
        // at once.
        if (!FetchLines(request, WebEndpoint::PortalTranslator, lines, result))
            return false;
        QString shown;
        if (!Shown(ScrapePortalTranslation(lines), shown, result))
            return false;
        result.Definition = Translates() ? QStringLiteral("  ") + shown : shown;
    }
    // Also reached with an empty definition after the last attempt, so the examples are still
    // fetched.
    return true;
}

bool DictionaryLookup::FetchLines(const WebRequest& request, WebEndpoint endpoint,
                                  QStringList& lines, LookupResult& result) {
    const WebResponse response = fetch_(request);
    if (!response.Ok) {
        result.Error = response.Error;
        return false;
    }
    lines = SplitLines(DecodePage(response.Body, endpoint));
    return true;
}

// An example with a translation takes three lines (numbered sentence, translation, blank), one
// without takes a single line. Two examples, only the first translated, give four lines but two
// sentences: use ExampleSentences, where number n is at index n - 1, rather than counting lines.
bool DictionaryLookup::AddDictSiteExamples(const QStringList& lines, LookupResult& result) {
    int number = 0;
    for (const DictSiteExample& example : ScrapeDictSiteExamples(lines, definitionLineIndex_)) {
        result.ExampleLines.append(QString::number(++number) + QLatin1Char('.') + example.Chinese);
        result.ExampleSentences.append(example.Chinese);
        if (!example.Translation)
            continue;
        QString shown;
        if (!Shown(*example.Translation, shown, result))
            return false;
        result.ExampleLines.append(CleanExampleTranslation(QStringLiteral("  ") + shown));
        result.ExampleLines.append(QString());
    }
    return true;
}

void DictionaryLookup::OfflineLookup(const QString& wordText, LookupResult& result) {
    // Spaces inside the word go too, so "你 好" is looked up as "你好".
    const QString word = Trimmed(QString(wordText).remove(QLatin1Char(' ')));
    // Without the network the answer must still come: a failed translation leaves the rest in
    // English and is reported alongside.
    // Meanings the dictionary gives in the interface's language are not translated again.
    const bool ownLanguage =
        !offline_->TranslatedLanguage().isEmpty() &&
        offline_->TranslatedLanguage().compare(langId_, Qt::CaseInsensitive) == 0;
    // The first error also switches translation off for the rest of this lookup. If the second of
    // three readings fails, the first stays translated, while the other two and all examples are
    // in English, with no further calls to the translator.
    const auto translated = [this, &result, ownLanguage](const QString& english) {
        QString shown;
        if (ownLanguage || !result.Error.isEmpty() || !Shown(english, shown, result))
            return english;
        return shown;
    };
    QList<OfflineReading> readings = OfflineReadings(*offline_, word);
    // Must come before OfflineDefinition, which builds the text from these meanings.
    for (OfflineReading& reading : readings)
        reading.Meanings = translated(reading.Meanings);
    result.Definition = OfflineDefinition(readings, measureWordText_);

    int number = 0;
    for (const OfflineExample& example : OfflineExamples(*offline_, word)) {
        // Each offline example takes exactly three lines: number, word and pinyin; meanings; a
        // blank.
        result.ExampleLines.append(QString::number(++number) + QLatin1Char('.') + example.Word +
                                   QLatin1Char(' ') + example.Pinyin);
        result.ExampleSentences.append(example.Word);
        result.ExampleLines.append(
            CleanExampleTranslation(QStringLiteral("  ") + translated(example.Meanings)));
        result.ExampleLines.append(QString());
    }
}

bool DictionaryLookup::Translates() const {
    return translator_ != nullptr && !IsEnglishInterface(langId_);
}

// On success shown holds the translation, or the English text itself when none is needed. On
// failure shown is left untouched and result.Error says why; the web path gives up then, while
// OfflineLookup falls back to the English.
bool DictionaryLookup::Shown(const QString& english, QString& shown, LookupResult& result) {
    // An empty text has nothing to translate, and some translators refuse it.
    if (!Translates() || english.isEmpty()) {
        shown = english;
        return true;
    }
    const TranslationResult translation =
        translator_->Translate(english, LookupResultLanguage(), langId_);
    if (!translation.Ok()) {
        result.Error = translation.Error;
        return false;
    }
    shown = translation.Text;
    return true;
}
