// SPDX-License-Identifier: GPL-3.0-or-later
// LearnerDefinition: CC-CEDICT's meanings cleaned for a learner, and the HSK levels of words by
// which the offline lookup orders readings and example words.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// One entry's meanings as a learner reads them.
struct LearnerMeanings {
    QStringList Meanings;     // cleaned, in the dictionary's order, without the notes below
    QStringList Notes;        // "variant of 说", "used in 道行": kept only when nothing else is
    QStringList MeasureWords; // the CL: note's words, simplified: "家", "个"
    QString VariantOf;        // the word the entry is only a variant of (its only meaning)
    QString VariantReading;   // that word's numbered reading, as the reference gives it
};

// Cross references become the plain simplified word (個|个[ge4] -> 个), alternative readings
// in brackets go ("(Taiwan pr. [xing4])", "also pr. [...]"), CL: notes become measure words, and
// references to other entries ("variant of", "used in", "see") are set apart as notes.
LearnerMeanings CleanMeanings(const QStringList& meanings);
// True when CleanMeanings would find no meaning of its own, only notes: cheaper, for ranking
// many entries.
bool OnlyReferences(const QStringList& meanings);
// One meaning with its cross references and bracketed readings cleaned; empty when nothing is
// left (a meaning that only gives another reading).
QString CleanMeaning(const QString& meaning);
// The first meanings that fit in about maxChars characters together, joined by "; "; a meaning
// is never cut, and the first one is kept whole however long it is.
QString WholeMeanings(const QStringList& meanings, int maxChars = 80);

// The HSK level of a word and reading (0 where a list does not hold it) and the frequency rank
// that the HSK lists give (0 when unknown).
struct WordLevel {
    int Hsk3 = 0; // 1 to 6, 7 for levels 7 to 9
    int Hsk2 = 0; // 1 to 6
    int Frequency = 0;
    bool Listed() const { return Hsk3 > 0 || Hsk2 > 0; }
};

// The table that the build makes from the shipped HSK lists (dict/hsk-levels.tsv): lines of
// "simplified TAB numbered reading TAB HSK 3.0 level TAB HSK 2.0 level TAB frequency rank".
class WordLevels {
public:
    // Empty (every word unlisted) when the file is missing or unreadable.
    static WordLevels Read(const QString& path);
    // The file next to the dictionary at dictionaryPath.
    static QString PathBeside(const QString& dictionaryPath);

    void Add(const QString& word, const QString& numberedReading, WordLevel level);
    // The word's lowest levels over all its readings.
    WordLevel Of(const QString& word) const;
    // The level of one reading ("xing2" of 行), as CC-CEDICT writes it.
    WordLevel Of(const QString& word, const QString& numberedReading) const;
    bool IsEmpty() const { return words_.isEmpty(); }

private:
    QHash<QString, WordLevel> words_;
    QHash<QString, WordLevel> readings_; // "word\treading"
};

// The order of learner's words: listed by HSK 3.0 level, then HSK 2.0 level, then frequency;
// then words no list holds, then entries that only point at another word, then proper nouns
// (capitalised readings) that no list holds; within each the more common word by corpus
// frequency first, and of words equally common (or not counted) the shorter.
struct LearnerRank {
    int Fit = 0;   // before all else: 0 for what was asked exactly, 1 for what only starts so
    int Group = 1; // 0 listed, 1 common, 2 only a reference, 3 proper noun
    int Hsk3 = 99;
    int Hsk2 = 99;
    int Frequency = 1 << 30;
    int OtherReading = 0;     // 1: the lists hold the word, but with another reading
    int CorpusRank = 1 << 30; // by the frequency list; unknown ranks last
    int Length = 0;
    bool operator<(const LearnerRank& o) const;
};
LearnerRank RankOf(const WordLevel& level, const QString& word, const QString& numberedReading,
                   bool onlyReference);
