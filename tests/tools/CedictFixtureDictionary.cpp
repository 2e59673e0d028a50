// SPDX-License-Identifier: GPL-3.0-or-later
// CedictFixtureDictionary: CC-CEDICT lines held in a list, searched one by one.
#include "CedictFixtureDictionary.h"

#include "PinyinMatch.h"

// Parses CC-CEDICT text into a list of lines once, at construction, and answers every lookup with
// a scan of that list in file order. Lines that are blank, comments or not in the expected form
// are passed over silently. The level table is read on its own from levelsPath and plays no part
// in the scans.
CedictFixtureDictionary::CedictFixtureDictionary(const QByteArray& cedict,
                                                 const QString& levelsPath)
    : levels_(WordLevels::Read(levelsPath)) {
    for (const QByteArray& raw : cedict.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype open = line.indexOf(QLatin1Char('['));
        const qsizetype close = line.indexOf(QLatin1Char(']'), open);
        // Without a '[' open is -1 and left(-1) is the whole line; the test below then drops the
        // line.
        const QStringList words = line.left(open).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (open < 0 || close < 0 || words.size() != 2)
            continue;
        Line entry{words[0], words[1], {}};
        // For "銀行 银行 [yin2 hang2] /bank/" open is 6 and close is 17, so mid(7, 10) gives "yin2
        // hang2".
        entry.Entry.Pinyin = line.mid(open + 1, close - open - 1);
        entry.Entry.Meanings =
            line.mid(close + 1).trimmed().split(QLatin1Char('/'), Qt::SkipEmptyParts);
        lines_.append(entry);
    }
}

QList<OfflineDictionary::Reading> CedictFixtureDictionary::Readings(const QString& word) const {
    QList<Reading> readings;
    for (const Line& line : lines_) {
        // Either script matches, and a word with several lines gives one reading for each.
        if (line.Simplified == word || line.Traditional == word)
            readings.append(line.Entry);
    }
    return readings;
}

QList<OfflineDictionary::Word> CedictFixtureDictionary::WordsContaining(const QString& text,
                                                                        int limit) const {
    QList<Word> words;
    for (const Line& line : lines_) {
        if (words.size() >= limit)
            break;
        // An exact match is left out: 银行 finds longer words that hold it, not itself.
        if (line.Simplified != text && line.Simplified.contains(text))
            words.append(Word{line.Simplified, line.Entry});
    }
    return words;
}

QList<OfflineDictionary::Word> CedictFixtureDictionary::WordsReadAs(const PinyinQuery& typed,
                                                                    int limit) const {
    QList<Word> words;
    for (const Line& line : lines_) {
        if (words.size() >= limit)
            break;
        // Kept in a variable because the view passed below points into these bytes.
        const QByteArray reading = line.Entry.Pinyin.toLatin1();
        if (typed.StartsReading(QLatin1StringView(reading)))
            words.append(Word{line.Simplified, line.Entry});
    }
    return words;
}
