// SPDX-License-Identifier: GPL-3.0-or-later
// CedictOffline: the offline lookup source answered from the program's shared CC-CEDICT.
#pragma once

#include "LearnerDefinition.h"
#include "OfflineSource.h"
#include "WordFrequency.h"

#include <memory>

class CedictDictionary;

// Holds the shared dictionary (the one the pinyin uses), never a copy of it, and reads the HSK
// levels and the word frequency beside it.
class CedictOffline final : public OfflineDictionary {
public:
    // translated: the dictionary of the meaning language (CFDICT), whose meanings of a reading
    // come before the English ones; null for English only.
    explicit CedictOffline(std::shared_ptr<CedictDictionary> dictionary,
                           std::shared_ptr<CedictDictionary> translated = nullptr,
                           QString translatedLanguage = QString());
    // False when there is no dictionary or its file could not be read.
    bool IsAvailable() const;
    QList<Reading> Readings(const QString& word) const override;
    QList<Word> WordsContaining(const QString& text, int limit) const override;
    QList<Word> WordsReadAs(const PinyinQuery& typed, int limit) const override;
    // From the table beside the dictionary's file (WordLevels::PathBeside).
    const WordLevels& Levels() const override { return levels_; }
    QStringList TranslatedSenses(const QString& word,
                                 const QString& numberedReading) const override;
    QString TranslatedLanguage() const override { return translated_ ? language_ : QString(); }
    // From the frequency table in frequency/ beside the dictionary's file.
    int CorpusRank(const QString& word) const override;

private:
    std::shared_ptr<CedictDictionary> dictionary_;
    std::shared_ptr<CedictDictionary> translated_;
    QString language_;
    WordLevels levels_;
    WordFrequency frequency_;
};
