// DeckPackage: the notes of a flashcard program's deck package (.apkg, .colpkg): a zip that
// holds an SQLite collection, zstd-compressed in the newer packages. Only the collection is
// taken from the zip, into a temporary file, and only its tables are read.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

#include <functional>
#include <memory>

struct sqlite3;

struct DeckInfo {
    qint64 Id = 0;
    QString Name; // parent and child decks "::" apart
    qint64 Notes = 0;
};

enum class DeckPackageError {
    None,
    Unreadable,   // not a zip, a damaged or truncated one, or unreadable
    UnsafeName,   // an entry's name leads out of the folder it would be unpacked into
    TooLarge,     // the collection is larger than MaxCollectionBytes, declared or unpacked
    NoCollection, // no collection in the zip, or one that SQLite cannot read as one
};

class DeckPackage {
public:
    static constexpr qint64 MaxCollectionBytes = qint64(512) << 20;

    DeckPackage();
    ~DeckPackage();
    DeckPackage(const DeckPackage&) = delete;
    DeckPackage& operator=(const DeckPackage&) = delete;

    DeckPackageError Open(const QString& path);

    // Every deck, in name order, with the number of notes that have cards in it.
    QList<DeckInfo> Decks() const { return decks_; }
    // The field names of the note type most notes of this deck (and its subdecks) use.
    QStringList FieldNames(qint64 deck);
    // The fields of every note with a card in the deck or its subdecks, in the order the notes
    // were made; stops early when onNote returns false. False when the collection could not
    // be read to the end.
    bool ForEachNote(qint64 deck, const std::function<bool(const QStringList& fields)>& onNote);

private:
    DeckPackageError Extract(const QString& path);
    bool ReadDecks();
    QList<qint64> DeckAndChildren(qint64 deck) const;

    QTemporaryFile file_;
    sqlite3* db_ = nullptr;
    bool newSchema_ = false; // decks, note types and fields in tables of their own
    QList<DeckInfo> decks_;
};

// True when a zip entry's name stays inside the folder it would be unpacked into.
bool IsSafeEntryName(const QString& name);
