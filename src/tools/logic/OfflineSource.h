// SPDX-License-Identifier: GPL-3.0-or-later
// OfflineSource: the lookup source "CC-CEDICT (offline)", answered from a dictionary in memory.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class PinyinQuery;
class WordLevels;

// What the offline source needs of a Chinese-English dictionary such as CC-CEDICT.
class OfflineDictionary {
public:
    struct Reading {
        QString Pinyin;       // numbered, as CC-CEDICT writes it ("yin2 hang2")
        QStringList Meanings; // in the dictionary's order
    };
    struct Word {
        QString Text; // the word in simplified characters
        Reading Entry;
    };

    virtual ~OfflineDictionary() = default;
    // Every entry of the word (simplified or traditional), in the dictionary's order.
    virtual QList<Reading> Readings(const QString& word) const = 0;
    // Entries of other words that contain text, at most limit of them, in the dictionary's order.
    virtual QList<Word> WordsContaining(const QString& text, int limit) const = 0;
    // Entries whose reading starts with the typed pinyin, at most limit, in the dictionary's
    // order.
    virtual QList<Word> WordsReadAs(const PinyinQuery& typed, int limit) const;
    // The HSK levels of words; empty when the table is missing.
    virtual const WordLevels& Levels() const;
    // Meanings in the meaning language that come before a reading's English ones (CFDICT's for
    // French), and that language; none by default.
    virtual QStringList TranslatedSenses(const QString& word, const QString& numberedReading) const;
    virtual QString TranslatedLanguage() const;
    // The word's rank by corpus frequency (1 the commonest); 0 when unknown.
    virtual int CorpusRank(const QString& word) const;
};

// The combo's name of the source.
inline QString OfflineSourceName() {
    return QStringLiteral("CC-CEDICT (offline)");
}

inline constexpr int OfflineExampleCount = 10;
// The meanings an example shows at most.
inline constexpr int OfflineExampleMeanings = 3;
// How many words containing the looked-up one are ranked before the best are shown: all of
// them for any word but the commonest characters.
inline constexpr int OfflineCandidateLimit = 20000;
// About how many characters of meanings a reading shows: the length of the shipped lists.
inline constexpr int OfflineMeaningChars = 80;

struct OfflineReading {
    QString Pinyin;           // with tone marks ("yín háng")
    QString Meanings;         // the reading's cleaned meanings, joined by "; "
    QStringList MeasureWords; // "家", "个"
};

// The readings of the word with tone marks, for a learner: entries whose marked pinyin is the
// same (a variant character, a capitalised name) are merged and repeated meanings dropped;
// meanings are cleaned, and an entry that is only a variant of another word takes that word's
// meanings. Readings the HSK lists hold come first, by level, then the other common ones, then
// those that only point at another word, then names.
QList<OfflineReading> OfflineReadings(const OfflineDictionary& dictionary, const QString& word);

// The definition box: each reading on its own line, "pinyin: meanings", followed by the measure
// words through measureWordText ([Dictionary] MeasureWord, "measure word: %s"; left out when
// empty).
QString OfflineDefinition(const QList<OfflineReading>& readings, const QString& measureWordText);

struct OfflineExample {
    QString Word;
    QString Pinyin;   // with tone marks
    QString Meanings; // its first cleaned meanings, joined by "; "
};

// Up to OfflineExampleCount words that contain the word, each once (in its best reading), in
// the learner's order (see LearnerRank).
QList<OfflineExample> OfflineExamples(const OfflineDictionary& dictionary, const QString& word);

// The words whose pinyin starts with what was typed ("yinh", "xue2xi2"), each once, in the
// learner's order: what the lookup's word box offers. Empty when typed holds no Latin letter.
QList<OfflineExample> OfflineWordsReadAs(const OfflineDictionary& dictionary, const QString& typed,
                                         int limit);
