// OfflineSource: readings and example words from the offline dictionary.
#include "OfflineSource.h"

#include "Pinyin.h"

#include <QSet>

namespace {

// Shapes offline dictionary entries into readings, a one-line definition and example words.
// OfflineReadings merges entries by their tone-marked pinyin, and OfflineDefinition joins its
// result into one line. OfflineExamples queries the dictionary separately and drops classifier
// notes, which the readings keep.
bool IsClassifierNote(const QString& meaning) {
    return meaning.startsWith(QLatin1String("CL:"));
}

} // namespace

QList<OfflineReading> OfflineReadings(const OfflineDictionary& dictionary, const QString& word) {
    QList<OfflineReading> readings;
    QList<QStringList> meanings;
    for (const OfflineDictionary::Reading& entry : dictionary.Readings(word)) {
        const QString pinyin = PinyinDictionary::MarkTones(entry.Pinyin);
        // A linear search keeps the readings in the order in which the dictionary first gives
        // them. Pinyin is compared after tone marking, so entries that look the same to the reader
        // share one reading. The lists readings and meanings grow together and share the index at.
        qsizetype at = 0;
        while (at < readings.size() && readings[at].Pinyin != pinyin)
            ++at;
        if (at == readings.size()) {
            readings.append(OfflineReading{pinyin, QString()});
            meanings.append(QStringList());
        }
        for (const QString& meaning : entry.Meanings) {
            // A meaning repeated by a later entry of the same reading is listed once.
            if (!meaning.isEmpty() && !meanings[at].contains(meaning))
                meanings[at].append(meaning);
        }
    }
    for (qsizetype i = 0; i < readings.size(); ++i)
        readings[i].Meanings = meanings[i].join(QStringLiteral("; "));
    return readings;
}

QString OfflineDefinition(const QList<OfflineReading>& readings) {
    QStringList parts;
    for (const OfflineReading& r : readings)
        parts.append(r.Meanings.isEmpty() ? r.Pinyin
                                          : r.Pinyin + QStringLiteral(": ") + r.Meanings);
    return parts.join(QStringLiteral(" / "));
}

QList<OfflineExample> OfflineExamples(const OfflineDictionary& dictionary, const QString& word) {
    QList<OfflineExample> examples;
    if (word.isEmpty())
        return examples;
    QSet<QString> seen;
    // Ask for more than shown, as repeated entries of one word and pinyin count only once.
    for (const OfflineDictionary::Word& entry :
         dictionary.WordsContaining(word, OfflineExampleCount * 2)) {
        OfflineExample example;
        example.Word = entry.Text;
        example.Pinyin = PinyinDictionary::MarkTones(entry.Entry.Pinyin);
        // The line break keeps word and pinyin apart, so that two different pairs cannot run
        // together into the same key.
        const QString key = example.Word + QLatin1Char('\n') + example.Pinyin;
        // The word itself is no example of its own use, though it takes up one of the places asked
        // for above.
        if (entry.Text == word || seen.contains(key))
            continue;
        seen.insert(key);
        QStringList first;
        for (const QString& meaning : entry.Entry.Meanings) {
            // The limit counts accepted meanings, so empty ones and classifier notes use up no
            // place.
            if (first.size() == OfflineExampleMeanings)
                break;
            if (!meaning.isEmpty() && !IsClassifierNote(meaning))
                first.append(meaning);
        }
        example.Meanings = first.join(QStringLiteral("; "));
        examples.append(example);
        // Reached only when enough distinct words turn up; otherwise the list is simply shorter.
        if (examples.size() == OfflineExampleCount)
            break;
    }
    return examples;
}
