// SPDX-License-Identifier: GPL-3.0-or-later
// TranslatedMeanings: a word's meanings from the dictionary of the meaning language (CFDICT),
// for the shipped lists in that language, the offline lookup and the import's filled cells.
#pragma once

#include <QString>
#include <QStringList>

class CedictDictionary;

// How long the gloss of a list in the meaning language is at most (the first meaning is kept
// whole however long).
inline constexpr int TranslatedGlossChars = 60;

// The meanings the dictionary gives the word (either script) in this reading, in its order:
// the entries read exactly so first, then those read so but for a neutral tone
// (CompareReadings); entries of the same letter case as the reading before the others (a name
// after the common word). Empty when it has none.
QStringList TranslatedSenses(CedictDictionary& dictionary, const QString& word,
                             const QString& numberedReading);

// Those meanings cleaned as the English ones are (CleanMeanings) and kept whole up to maxChars;
// empty when none is left.
QString TranslatedGloss(CedictDictionary& dictionary, const QString& word,
                        const QString& numberedReading, int maxChars = TranslatedGlossChars);

// A filled meaning of the import: the gloss of the reading the word's pinyin is made from
// (english's ReadingOf), else of the dictionary's first common reading of it; empty when the
// dictionary lacks the word.
QString TranslatedMeaningOf(CedictDictionary& dictionary, CedictDictionary& english,
                            const QString& word, int maxChars);
