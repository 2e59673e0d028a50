// SPDX-License-Identifier: GPL-3.0-or-later
// Sentences: example sentences of a word from dict/sentences/sentences.tsv (Tatoeba's
// Chinese-English pairs, which the build puts easiest first: by the frequency band of the
// sentence's rarest word, then by length).
#pragma once

#include <QFile>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

struct ExampleSentence {
    QString Simplified;
    QString Written; // the sentence as its author wrote it, when that differs (traditional)
    QString English;
    QString Attribution; // "CC-BY 2.0 (France) Attribution: tatoeba.org #… (author) & #…"
    int RarestRank = 0;  // rank of its rarest word (beyond the list: rarer than all)
};

inline constexpr int ExampleSentenceCount = 5;

class SentenceIndex;

// The bar's tool-tip line of a word's first example sentence: pattern ([Learner] BarExample,
// "Example: %s — %s") filled with the sentence (traditional as the bar shows words, or
// simplified) and its translation, and its attribution on the next line; empty when the word
// has no sentence.
QString ExampleTip(SentenceIndex& index, const QString& word, bool traditional,
                   const QString& pattern);

class SentenceIndex {
public:
    // Nothing is read until the first For.
    explicit SentenceIndex(const QString& path);
    static QString PathIn(const QString& programFolder);

    // False when the file is missing or holds no sentence (reads it on first call).
    bool IsAvailable();
    // Up to limit sentences that contain the word (in simplified characters), each Chinese
    // sentence once: the easiest ones, shown shortest first.
    QList<ExampleSentence> For(const QString& simplifiedWord, int limit = ExampleSentenceCount);
    // The first of them, or nothing.
    std::optional<ExampleSentence> First(const QString& simplifiedWord);

private:
    void Build();
    std::vector<quint32> Candidates(const QString& word) const;
    bool ReadAt(quint32 offset, ExampleSentence& out);

    QFile file_;
    bool built_ = false;
    // For each character, the offsets of the lines that hold it, in the file's order.
    QHash<char32_t, std::vector<quint32>> lines_;
};
