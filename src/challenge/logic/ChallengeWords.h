// SPDX-License-Identifier: GPL-3.0-or-later
// ChallengeWords: the words of one challenge, LoadChallengeWords that picks them, and the update of
// the challenge file when a challenge ends.
#pragma once

#include "ChallengeFiles.h"
#include "NumberBag.h"

#include <QString>
#include <QStringList>

// A vocabulary as the bar holds it: three parallel lists.
struct WordLists {
    QStringList Words;
    QStringList Pinyins;
    QStringList Explanations;
    int Count() const { return static_cast<int>(Words.size()); }
};

// Five parallel lists, entry k of each belonging to question k.
struct ChallengeLists {
    QStringList Words;
    QStringList Pinyins;
    QStringList Explanations;
    QStringList Results; // "0" until answered right, then "1"
    QStringList Indexes; // the word's 0-based position in the vocabulary, as decimal text
    int Count() const { return static_cast<int>(Words.size()); }
    void Clear();
    void Append(const QString& word, const QString& pinyin, const QString& explanation, int index);
};

// How a step that reads or writes a challenge or score file ended.
struct FileOutcome {
    bool Ok = true;
    QString Error; // names the file and the system's reason
};

// Fills lists with challengeWordCount words of vocabulary (which holds at least that many):
// a random draw, whose first places then go to the words answered wrongly before, taken from
// the end of the vocabulary's sorted challenge file. The file is rewritten without the lines
// whose word has left the vocabulary or whose texts have changed. When the file cannot be
// read, the lists hold the random draw and the file is left alone; when it cannot be written,
// it keeps its old content. Either way the outcome says why.
FileOutcome LoadChallengeWords(const WordLists& vocabulary, int challengeWordCount,
                               const ChallengeFolder& folder, const QString& vocabularyName,
                               ChallengeLists& lists, const NumberBag::RandomSource& random = {});

// The challenge file after a challenge: an existing file loses the lines of the words answered
// right and gains the wrong lines, sorted and without duplicates; a new file holds the wrong
// lines in question order. Lines are "word#pinyin#explanation".
FileOutcome UpdateChallengeFile(const ChallengeFolder& folder, const QString& vocabularyName,
                                const QStringList& rightLines, const QStringList& wrongLines);
