// SPDX-License-Identifier: GPL-3.0-or-later
// CedictDictionary: CC-CEDICT in memory, shared by the pinyin of words and the offline lookup.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QFile;

// One line of the dictionary: a word in both scripts, one reading and its meanings.
struct CedictEntry {
    QString Traditional;
    QString Simplified;
    QString NumberedPinyin; // as the file has it: "yin2 hang2"
    QString Pinyin;         // with tone marks: "yín háng"
    QStringList Meanings;
    bool operator==(const CedictEntry&) const = default;
};

// The file is mapped on the first question, not copied: every entry points into its bytes, so
// the index costs a few bytes per line and the meanings nothing beyond the text (pages the
// kernel can drop and read again). The index from a character to the entries holding it is
// built on the first WordsContaining. Safe to use from several threads.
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

    // Bytes held once loaded: the file's text (mapped, or read where it cannot be), and the
    // indexes over it.
    qsizetype TextBytes() const;
    qsizetype IndexBytes() const;
    // The part of the text that holds meanings.
    qsizetype MeaningBytes() const;

private:
    struct Entry;
    void Load();
    // Entry numbers of three bytes each (CC-CEDICT has about 124 000 entries).
    struct Postings {
        const unsigned char* data = nullptr;
        qsizetype count = 0;
        quint32 operator[](qsizetype i) const {
            const unsigned char* p = data + i * 3;
            return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16;
        }
    };
    void IndexCharacters();
    // The entries whose forms hold a character, in file order; false before IndexCharacters.
    bool EntriesWith(char32_t character, Postings& postings) const;
    void Insert(quint32 ref, const char* key, qsizetype size, quint32 hash);
    quint32 Find(QByteArrayView key) const;
    QByteArrayView Form(quint32 ref) const;
    QByteArrayView ReadingView(quint32 entry) const;
    CedictEntry ToEntry(quint32 entry) const;
    quint32 CharacterReading(QByteArrayView character, quint32 firstRef);

    QString path_;
    std::once_flag loaded_;
    std::unique_ptr<QFile> file_; // holds the mapping
    QByteArray read_;             // the text when the file could not be mapped
    const char* text_ = nullptr;
    qsizetype textSize_ = 0;
    std::vector<Entry> entries_;
    std::vector<quint32> next_;  // per entry and form: the earlier line with the same key
    std::vector<quint32> slots_; // ref + 1, 0 when empty; ref = entry * 2 + form
    std::once_flag charactersIndexed_;
    std::atomic<bool> hasCharacterIndex_{false};
    std::vector<char32_t> indexedCharacters_; // ascending
    std::vector<quint32> postingStarts_;      // per character, into postings_; one more at the end
    std::vector<unsigned char> postings_;     // entries, ascending per character (Postings)
    qsizetype keys_ = 0;
    qsizetype meaningBytes_ = 0;
    std::mutex mutex_;                      // guards the cache below
    QHash<QByteArray, quint32> characters_; // single character -> entry of its chosen reading
};
