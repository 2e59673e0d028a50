// SPDX-License-Identifier: GPL-3.0-or-later
// WordFrequency: the rank of a word from the sorted frequency table.
#include "WordFrequency.h"

#include <QFileInfo>

int FrequencyBandOf(int rank) {
    if (rank <= 0)
        return 0;
    // The limits must stay in ascending order, since the first one not below the rank wins: 1000
    // gives 1000, 1001 gives 2000, and 50001 passes them all.
    for (const int limit : FrequencyBands) {
        if (rank <= limit)
            return limit;
    }
    return 0;
}

QString WordFrequency::PathIn(const QString& programFolder) {
    // No slash is added, so programFolder must already end with one.
    return programFolder + QStringLiteral("dict/frequency/word-frequency.tsv");
}

QString WordFrequency::PathBeside(const QString& dictionaryPath) {
    if (dictionaryPath.isEmpty())
        return QString();
    return QFileInfo(dictionaryPath).absolutePath() +
           QStringLiteral("/frequency/word-frequency.tsv");
}

int WordFrequency::RankOf(const QString& simplifiedWord) const {
    const QList<QByteArray> f = lines_.Find(simplifiedWord);
    // A line without a second field, or with one that is no number, also gives 0.
    return f.size() >= 2 ? f[1].toInt() : 0;
}
