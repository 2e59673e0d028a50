// SPDX-License-Identifier: GPL-3.0-or-later
// TranslatedMeanings: the entries of one reading picked and their meanings cleaned.
#include "TranslatedMeanings.h"

#include "CedictDictionary.h"
#include "ImportRows.h"
#include "LearnerDefinition.h"
#include "MeaningLanguage.h"

namespace {

// Only the first characters are compared. An empty string on either side counts as a different
// case, so such an entry ranks lower but is still kept.
bool SameCase(const QString& a, const QString& b) {
    return !a.isEmpty() && !b.isEmpty() && a[0].isUpper() == b[0].isUpper();
}

void AppendNew(QStringList& to, const QStringList& from) {
    for (const QString& s : from) {
        if (!s.isEmpty() && !to.contains(s))
            to.append(s);
    }
}

} // namespace

QStringList TranslatedSenses(CedictDictionary& dictionary, const QString& word,
                             const QString& numberedReading) {
    const QList<CedictEntry> entries = dictionary.Lookup(word);
    // Best first: the same reading before a neutral tone's, the same letter case before the other.
    QList<QStringList> ranked(4);
    for (const CedictEntry& e : entries) {
        const ReadingMatch match = CompareReadings(e.NumberedPinyin, numberedReading);
        if (match == ReadingMatch::None)
            continue;
        // The reading weighs more than the letter case: an exact reading in the other case gets 0
        // + 1 = 1 and so precedes a neutral-tone match in the same case, 2 + 0 = 2.
        const int rank = (match == ReadingMatch::Same ? 0 : 2) +
                         (SameCase(e.NumberedPinyin, numberedReading) ? 0 : 1);
        AppendNew(ranked[rank], e.Meanings);
    }
    QStringList senses;
    // Duplicates are dropped again across the ranks, so a meaning found in several keeps its place
    // in the best one.
    for (const QStringList& r : std::as_const(ranked))
        AppendNew(senses, r);
    return senses;
}

QString TranslatedGloss(CedictDictionary& dictionary, const QString& word,
                        const QString& numberedReading, int maxChars) {
    const QStringList senses = TranslatedSenses(dictionary, word, numberedReading);
    if (senses.isEmpty())
        return QString();
    return WholeMeanings(CleanMeanings(senses).Meanings, maxChars);
}

QString TranslatedMeaningOf(CedictDictionary& dictionary, CedictDictionary& english,
                            const QString& word, int maxChars) {
    const QString reading = QString::fromLatin1(english.ReadingOf(word));
    if (!reading.isEmpty()) {
        const QString gloss = TranslatedGloss(dictionary, word, reading, maxChars);
        if (!gloss.isEmpty())
            return gloss;
    }
    // Reached when there is no reading to look for, and also when that reading matched no entry or
    // its cleaned gloss came out empty. The reading is then ignored and one entry's meanings are
    // used alone, not merged with those of others.
    const QList<CedictEntry> entries = dictionary.Lookup(word);
    const CedictEntry* chosen = CommonEntryOf(entries);
    return chosen ? WholeMeanings(CleanMeanings(chosen->Meanings).Meanings, maxChars) : QString();
}
