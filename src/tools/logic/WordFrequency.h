// SPDX-License-Identifier: GPL-3.0-or-later
// WordFrequency: how common a word is: its rank in a large corpus (1 is the commonest), from
// dict/frequency/word-frequency.tsv, which holds the 50,000 most common words.
#pragma once

#include "SortedLines.h"

#include <QString>

// The bands a learner is shown: "among the 1,000 most common words" and so on.
inline constexpr int FrequencyBands[] = {1000, 2000, 5000, 10000, 20000, 50000};
inline constexpr int FrequencyKeptRanks = 50000;

// The band's limit for a rank (1,000 for rank 583); 0 for an unknown rank (0) or one beyond
// the last band: a rare word.
int FrequencyBandOf(int rank);

class WordFrequency {
public:
    explicit WordFrequency(const QString& path) : lines_(path) {}
    static QString PathIn(const QString& programFolder);
    // The file in frequency/ beside a dictionary's file (dict/cedict_ts.u8).
    static QString PathBeside(const QString& dictionaryPath);
    bool IsAvailable() const { return lines_.IsAvailable(); }
    // The word's rank; 0 when it is not among the words kept (a rare word, or not a word).
    int RankOf(const QString& simplifiedWord) const;

private:
    SortedLines lines_;
};
