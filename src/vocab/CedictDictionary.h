// CedictDictionary: CC-CEDICT in memory, shared by the pinyin of words and the offline lookup.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// One line of the dictionary: a word in both scripts, one reading and its meanings.
struct CedictEntry {
    QString Traditional;
    QString Simplified;
    QString NumberedPinyin; // as the file has it: "yin2 hang2"
    QString Pinyin;         // with tone marks: "yín háng"
    QStringList Meanings;
    bool operator==(const CedictEntry&) const = default;
};

// The file is read once, on the first question, and kept as it is: every entry points into
// its bytes, so the index costs a few bytes per line and the meanings nothing beyond the text.
// Safe to use from several threads.
class CedictDictionary {
public:
    // path: a file of lines "Traditional Simplified [pin1 yin1] /meaning/meaning/".
    explicit CedictDictionary(const QString& path);
    ~CedictDictionary();
    CedictDictionary(const CedictDictionary&) = delete;
    CedictDictionary& operator=(const CedictDictionary&) = delete;

    // One dictionary per file for the whole program, alive while anyone holds it.
    static std::shared_ptr<CedictDictionary> Shared(const QString& path);

    QString Path() const { return path_; }
    // False when the file could not be read or holds no entry.
    bool IsAvailable();

    // Every line whose traditional or simplified form is the word, in file order.
    QList<CedictEntry> Lookup(QStringView word);
    // Up to `limit` other words that contain the text in either script, in file order.
    QList<CedictEntry> WordsContaining(QStringView text, int limit);

    // Up to `limit` entries, in file order, whose simplified form and numbered reading (as
    // the file has them, UTF-8 and ASCII) keep accepts.
    using EntryFilter = std::function<bool(QByteArrayView simplified, QByteArrayView reading)>;
    QList<CedictEntry> EntriesWhere(const EntryFilter& keep, int limit);

    // The numbered reading that the pinyin of a text uses for this word (empty when the word
    // is not listed): a word's first common reading (not a name's), and for a single character
    // the reading that the compounds of the dictionary use most (说: shuo1, not shui4).
    QByteArray ReadingOf(QStringView word);

    // Bytes held once loaded: the file's text, and the index over it.
    qsizetype TextBytes() const;
    qsizetype IndexBytes() const;
    // The part of the text that holds meanings.
    qsizetype MeaningBytes() const;

private:
    struct Entry;
    void Load();
    void Insert(quint32 ref, const char* key, qsizetype size, quint32 hash);
    quint32 Find(QByteArrayView key) const;
    QByteArrayView Form(quint32 ref) const;
    QByteArrayView ReadingView(quint32 entry) const;
    CedictEntry ToEntry(quint32 entry) const;
    quint32 CharacterReading(QByteArrayView character, quint32 firstRef);

    QString path_;
    std::once_flag loaded_;
    QByteArray text_;
    std::vector<Entry> entries_;
    std::vector<quint32> next_;  // per entry and form: the earlier line with the same key
    std::vector<quint64> slots_; // hash << 32 | (ref + 1), 0 when empty; ref = entry * 2 + form
    qsizetype keys_ = 0;
    qsizetype meaningBytes_ = 0;
    std::mutex mutex_;                      // guards the cache below
    QHash<QByteArray, quint32> characters_; // single character -> entry of its chosen reading
};
