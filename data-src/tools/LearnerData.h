// SPDX-License-Identifier: GPL-3.0-or-later
// LearnerData: the build's conversions of the learner's data sets (stroke order, character
// parts, word frequency, example sentences) into the forms the program reads. Used by the build
// only.
#pragma once

#include <QHash>
#include <QString>

// Each returns 0 on success, else prints why on stderr and returns 1.
int CompileStrokes(const QString& jsonl, const QString& output, const QString& notice);
int CompileParts(const QString& dictionary, const QString& output);
int CompileFrequency(const QString& list, const QString& output, int keep);
int CompileSentences(const QString& pairs, const QString& frequencyList, const QString& output);

// Corpus counts and ranks of the frequency list (word TAB count TAB rank, with a header).
struct FrequencyList {
    QHash<QString, qint64> Counts;
    QHash<QString, int> Ranks;
    qint64 Total = 0;
    int Longest = 1; // characters (UTF-16 units) of the longest word
    bool Read(const QString& path);
};

// Prints the error and returns 1.
int Fail(const QString& what);
