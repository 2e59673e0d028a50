// SPDX-License-Identifier: GPL-3.0-or-later
// DictionaryLookup: what the lookup window decides: sources, requests, scraping and
// translation of one lookup, and the definition line the dictionary site was last read at.
#pragma once

#include "LookupRequests.h"
#include "LookupScrapers.h"
#include "WebFetch.h"

#include <QString>
#include <QStringList>

class OfflineDictionary;
class TextTranslator;

// The sources in the combo's order; the first three are the web sources of WebEndpoint.
enum class LookupSource { DictSite = 0, SearchDict = 1, PortalTranslator = 2, Offline = 3 };

inline constexpr int LookupSourceCount = 4;
// The portal translator is asked again while its answer is empty, this often in all.
inline constexpr int PortalAttempts = 10;

// The language the lookup's English results are translated from.
inline QString LookupResultLanguage() {
    return QStringLiteral("en");
}

struct LookupResult {
    enum class Outcome {
        Done,      // the boxes show the answer
        EmptyWord, // nothing to look up
        NotSetUp,  // the source has no usable address (Error says why when a setting is wrong)
        Failed,    // a request failed: the boxes show what came before it, Error the failure
        Busy,      // another lookup is still waiting for its answer
    };
    Outcome Status = Outcome::Done;
    QString Definition;           // the definition box
    QStringList ExampleLines;     // the examples box, line by line; "" is an empty line
    QStringList ExampleSentences; // what Speak reads, in order
    // Failed or NotSetUp: why. Done: a translation failed and the answer is shown in English.
    QString Error;

    // After a finished lookup: the not-found texts (Msg06, Msg07) in place of empty boxes.
    void ShowNotFound(const QString& noDefinition, const QString& noExamples);
};

class DictionaryLookup {
public:
    // translator: null when none is set up, then English results stay English; offline: null
    // when the dictionary is missing. Both must outlive this object.
    DictionaryLookup(LookupSites sites, QString langId, WebFetch fetch, TextTranslator* translator,
                     const OfflineDictionary* offline);

    bool IsSetUp(LookupSource source) const;
    QString SourceName(LookupSource source) const;
    // The first source that is set up, in the combo's order (the offline one last).
    LookupSource DefaultSource() const;

    // The 0-based line of the last definition marker the dictionary site showed.
    int DefinitionLineIndex() const { return definitionLineIndex_; }
    bool Busy() const { return busy_; }
    // [Dictionary] MeasureWord of the interface language, which shows the offline source's
    // measure words ("measure word: %s"); without it they are left out.
    void SetMeasureWordText(QString text) { measureWordText_ = std::move(text); }

    // wordText: the word box as it is; web sources send it untrimmed.
    LookupResult Lookup(const QString& wordText, LookupSource source);

private:
    bool WebLookup(const QString& word, LookupSource source, LookupResult& result);
    bool PortalDefinition(const QString& word, LookupResult& result);
    bool FetchLines(const WebRequest& request, WebEndpoint endpoint, QStringList& lines,
                    LookupResult& result);
    bool AddDictSiteExamples(const QStringList& lines, LookupResult& result);
    void OfflineLookup(const QString& word, LookupResult& result);
    bool Translates() const;
    // The text as shown: translated into the interface language where the lookup translates.
    bool Shown(const QString& english, QString& shown, LookupResult& result);

    LookupSites sites_;
    QString langId_;
    WebFetch fetch_;
    TextTranslator* translator_;
    const OfflineDictionary* offline_;
    QString measureWordText_;
    int definitionLineIndex_ = InitialDefinitionLineIndex;
    bool busy_ = false;
};
