// SPDX-License-Identifier: GPL-3.0-or-later
// CedictOffline: turns the dictionary's entries into the offline source's readings and words.
#include "CedictOffline.h"

#include "CedictDictionary.h"
#include "PinyinMatch.h"
#include "TranslatedMeanings.h"

#include <utility>

// Answers offline lookups by reshaping entries of the shared dictionary into readings and words.
// Without a dictionary the lookups return empty lists, so callers need not test IsAvailable first.
// The levels and frequency paths come from the member dictionary_, not from the moved-from
// parameter, so dictionary_ must stay declared before levels_ and frequency_.
CedictOffline::CedictOffline(std::shared_ptr<CedictDictionary> dictionary,
                             std::shared_ptr<CedictDictionary> translated,
                             QString translatedLanguage)
    : dictionary_(std::move(dictionary)), translated_(std::move(translated)),
      language_(std::move(translatedLanguage)),
      levels_(
          WordLevels::Read(dictionary_ ? WordLevels::PathBeside(dictionary_->Path()) : QString())),
      frequency_(WordFrequency::PathBeside(dictionary_ ? dictionary_->Path() : QString())) {}

int CedictOffline::CorpusRank(const QString& word) const {
    return frequency_.RankOf(word);
}

QStringList CedictOffline::TranslatedSenses(const QString& word,
                                            const QString& numberedReading) const {
    if (!translated_)
        return {};
    // The leading :: is needed: inside the class the plain name finds this method and hides the
    // free function.
    return ::TranslatedSenses(*translated_, word, numberedReading);
}

bool CedictOffline::IsAvailable() const {
    return dictionary_ && dictionary_->IsAvailable();
}

QList<OfflineDictionary::Reading> CedictOffline::Readings(const QString& word) const {
    QList<Reading> readings;
    if (!dictionary_)
        return readings;
    // A word with several entries gives one reading for each, in the order Lookup returns them.
    for (const CedictEntry& entry : dictionary_->Lookup(word))
        readings.append({entry.NumberedPinyin, entry.Meanings});
    return readings;
}

QList<OfflineDictionary::Word> CedictOffline::WordsContaining(const QString& text,
                                                              int limit) const {
    QList<Word> words;
    if (!dictionary_)
        return words;
    for (const CedictEntry& entry : dictionary_->WordsContaining(text, limit))
        words.append({entry.Simplified, {entry.NumberedPinyin, entry.Meanings}});
    return words;
}

QList<OfflineDictionary::Word> CedictOffline::WordsReadAs(const PinyinQuery& typed,
                                                          int limit) const {
    QList<Word> words;
    if (!dictionary_)
        return words;
    // Only the second view, the reading, is tested. It is wrapped with its length and not copied,
    // since a byte view need not end in a null.
    const auto keep = [&typed](QByteArrayView, QByteArrayView reading) {
        return typed.StartsReading(QLatin1StringView(reading.data(), reading.size()));
    };
    for (const CedictEntry& entry : dictionary_->EntriesWhere(keep, limit))
        words.append({entry.Simplified, {entry.NumberedPinyin, entry.Meanings}});
    return words;
}
