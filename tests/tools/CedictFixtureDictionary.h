// SPDX-License-Identifier: GPL-3.0-or-later
// CedictFixtureDictionary: the offline source's dictionary read from a small CC-CEDICT file.
#pragma once

#include "LearnerDefinition.h"
#include "OfflineSource.h"

#include <QByteArray>

// An OfflineDictionary over a CC-CEDICT file held in lists, for the tests only.
class CedictFixtureDictionary final : public OfflineDictionary {
public:
    // levelsPath: an HSK level table as the build makes it; none when empty.
    explicit CedictFixtureDictionary(const QByteArray& cedict,
                                     const QString& levelsPath = QString());
    QList<Reading> Readings(const QString& word) const override;
    QList<Word> WordsContaining(const QString& text, int limit) const override;
    QList<Word> WordsReadAs(const PinyinQuery& typed, int limit) const override;
    const WordLevels& Levels() const override { return levels_; }

private:
    struct Line {
        QString Traditional;
        QString Simplified;
        Reading Entry;
    };
    QList<Line> lines_;
    WordLevels levels_;
};
