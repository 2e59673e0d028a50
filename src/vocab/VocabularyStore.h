// SPDX-License-Identifier: GPL-3.0-or-later
// VocabularyStore: the only reader and writer of vocabulary files.
#pragma once

#include "MeaningLanguage.h"
#include "TextCipher.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class CedictDictionary;
class PinyinDictionary;

// One row of the editor's or the search window's table.
struct EntryRow {
    QString Number;
    QString Word;
    QString Pinyin;
    QString Explanation;
    QString Vocabulary; // filled by the search only
    bool operator==(const EntryRow&) const = default;
};
using EntryTable = QList<EntryRow>;

// How a load ended. The lists or table keep what was read before a failure.
enum class LoadStatus {
    Ok,
    Unreadable,   // the file could not be opened
    Damaged,      // a line could not be deciphered
    MissingField, // a line without "[" or "]" (the entry-table load stops there)
    Stopped,      // StopWork was called
};

struct LoadResult {
    LoadStatus Status = LoadStatus::Ok;
    QString Message; // the failure's own text, for callers that show it
    // Lines that did not decipher to entry text (another key, or damage). A load in which they
    // are most of the lines is refused as Damaged, with a message naming the file.
    int Undeciphered = 0;
    bool Ok() const { return Status == LoadStatus::Ok; }
};

struct SaveResult {
    bool Ok = true;
    QString Message;
};

using ProgressSink = std::function<void(const QString&)>;
using LanguageLookup = std::function<QString(const QString& section, const QString& key)>;

class VocabularyStore {
public:
    static constexpr int MaxVocabularies = 1000;
    static constexpr int KeyBits = 128;

    // folder: where the .qvl files lie (blank means "data" below the current directory);
    // key: the vocabulary cipher key; dictionaryPath: CC-CEDICT, for PinyinOf.
    VocabularyStore(const QString& folder, const QString& key,
                    const QString& dictionaryPath = QString(), LanguageLookup langText = {});
    ~VocabularyStore();

    void ListVocabularies();
    // A second, read-only folder of vocabularies (those an installed copy ships), listed with
    // DataFolder's; a vocabulary of the same name in DataFolder is the one used.
    void SetShippedFolder(const QString& folder);
    // The file of a vocabulary: in DataFolder, or in the shipped folder when only it has one;
    // a shipped list that the meaning language has is read in that language, unless the user
    // keeps a vocabulary of that name apart. New vocabularies are always written to DataFolder.
    QString PathOf(const QString& name) const;
    // The language of the meanings (MeaningLanguageOf): the shipped lists made in it (the
    // folder of that name beside the shipped vocabularies) take the place of the English ones
    // under the same names, so that progress, bookmarks and challenge files stay those of the
    // name. Empty: English.
    void SetMeaningLanguage(const QString& language);
    QString MeaningLanguage() const { return meaningLanguage_; }
    // How many entries of a list have meanings in the meaning language; nothing when the list
    // is not made in it.
    std::optional<TranslatedList> TranslatedListOf(const QString& name) const;
    // The dictionary of the meaning language (CFDICT for French), shared like Dictionary();
    // null without a meaning language or when its file is missing.
    std::shared_ptr<CedictDictionary> MeaningDictionary() const;
    // The number of entries of a vocabulary, -1 when it cannot be read. Counted without
    // deciphering, and remembered while the file keeps its size and time.
    int EntryCount(const QString& name);

    LoadResult LoadWordLists(const QString& name, QStringList& words, QStringList& pinyins,
                             QStringList& explanations);
    // Lines first ... last, 1-based and inclusive.
    LoadResult LoadWordRange(const QString& name, int first, int last, QStringList& words,
                             QStringList& pinyins, QStringList& explanations);
    // MissingField means the caller shows [Vocabulary] Msg23.
    LoadResult LoadEntryTable(const QString& path, EntryTable& table,
                              const ProgressSink& progress = {});
    SaveResult SaveEntryTable(const QString& path, const EntryTable& table);
    // Throws std::runtime_error when a vocabulary cannot be read or deciphered; rows found so
    // far stay in the table.
    void SearchWords(const QString& text, bool exact, EntryTable& table,
                     const ProgressSink& progress = {});
    // The same over the pinyin and explanation of every entry: an entry is a hit when matches
    // says so. The fields handed to it live until the next call.
    using EntryMatcher = std::function<bool(QStringView pinyin, QStringView explanation)>;
    void SearchEntries(const EntryMatcher& matches, EntryTable& table,
                       const ProgressSink& progress = {});
    // Safe from any thread: the running load or search ends after its current line.
    void StopWork() { Busy = false; }

    QString PinyinOf(const QString& text) const;
    // The CC-CEDICT dictionary behind PinyinOf, for the offline lookup; read on first use and
    // shared by everyone who asks for the same file.
    std::shared_ptr<CedictDictionary> Dictionary() const;

    static QString EncodeField(const QString& text);
    static QString DecodeField(QStringView hex);
    // The bytes of one vocabulary file for these entries (byte-order mark, CR LF lines).
    QByteArray FileBytes(const EntryTable& table) const;

    std::atomic<bool> Busy{false};
    QStringList VocabularyNames;
    int VocabularyCount = 0;
    QString DataFolder;
    QString ShippedFolder; // empty unless set

private:
    struct Fields {
        QString Word, Pinyin, Explanation;
        bool HasBrackets = true;
        bool IsText = true; // the line deciphered to the hex digits and brackets of an entry
    };
    // Counts lines that fail to decipher, and refuses the load when they are most of them.
    class DecipherTally;
    // Deciphers a line into `plain` (a buffer kept across lines) and splits it.
    Fields Split(QStringView line, QByteArray& plain) const;
    static Fields SplitPlain(const QByteArray& plain);
    // The word of a line for the search, deciphering no more of the line than needed; when
    // the whole line had to be deciphered, `plain` holds it and `whole` is set.
    void WordOfLine(QStringView line, QByteArray& plain, QString& word, bool& whole) const;
    template <typename OnLine> LoadResult ReadLines(const QString& path, OnLine&& onLine);
    template <typename Hit>
    void SearchVocabularies(EntryTable& table, const ProgressSink& progress, Hit&& hit);

    TextCipher cipher_;
    QString dictionaryPath_;
    LanguageLookup langText_;
    mutable std::unique_ptr<PinyinDictionary> pinyin_;
    struct Counted {
        qint64 size = -1;
        qint64 modified = 0;
        int count = 0;
    };
    QHash<QString, Counted> counts_;
    QString meaningLanguage_;
    QString translatedFolder_;
    TranslatedLists translated_;
    void ReadTranslatedLists();
};
