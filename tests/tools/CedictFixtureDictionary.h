// CedictFixtureDictionary: the offline source's dictionary read from a small CC-CEDICT file.
#pragma once

#include "OfflineSource.h"

#include <QByteArray>

// An OfflineDictionary over a CC-CEDICT file held in lists, for the tests only.
class CedictFixtureDictionary final : public OfflineDictionary {
public:
    explicit CedictFixtureDictionary(const QByteArray& cedict);
    QList<Reading> Readings(const QString& word) const override;
    QList<Word> WordsContaining(const QString& text, int limit) const override;

private:
    struct Line {
        QString Traditional;
        QString Simplified;
        Reading Entry;
    };
    QList<Line> lines_;
};
