// OfflineSource: the lookup source "CC-CEDICT (offline)", answered from a dictionary in memory.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the offline source needs of a Chinese-English dictionary such as CC-CEDICT.
class OfflineDictionary {
public:
    struct Reading {
        QString Pinyin;       // numbered, as CC-CEDICT writes it ("yin2 hang2")
        QStringList Meanings; // in the dictionary's order
    };
    struct Word {
        QString Text; // the word in simplified characters
        Reading Entry;
    };

    virtual ~OfflineDictionary() = default;
    // Every entry of the word (simplified or traditional), in the dictionary's order.
    virtual QList<Reading> Readings(const QString& word) const = 0;
    // Entries of other words that contain text, at most limit of them, in the dictionary's order.
    virtual QList<Word> WordsContaining(const QString& text, int limit) const = 0;
};

// The combo's name of the source.
inline QString OfflineSourceName() {
    return QStringLiteral("CC-CEDICT (offline)");
}

inline constexpr int OfflineExampleCount = 10;
// The meanings an example shows at most.
inline constexpr int OfflineExampleMeanings = 3;

struct OfflineReading {
    QString Pinyin;   // with tone marks ("yín háng")
    QString Meanings; // all meanings of the reading, joined by "; "
};

// The readings of the word with tone marks; entries whose marked pinyin is the same (a variant
// character, a capitalised name) are merged, repeated meanings dropped.
QList<OfflineReading> OfflineReadings(const OfflineDictionary& dictionary, const QString& word);

// The definition line: each reading as "pinyin: meanings", readings separated by " / " (a
// separator no CC-CEDICT meaning holds), so that it stays one line for the editor.
QString OfflineDefinition(const QList<OfflineReading>& readings);

struct OfflineExample {
    QString Word;
    QString Pinyin;   // with tone marks
    QString Meanings; // its first meanings (classifier notes left out), joined by "; "
};

// Up to OfflineExampleCount words that contain the word, each word and pinyin once.
QList<OfflineExample> OfflineExamples(const OfflineDictionary& dictionary, const QString& word);
