// SPDX-License-Identifier: GPL-3.0-or-later
// DeckPackage: the notes of a flashcard program's deck package (.apkg, .colpkg): a zip that
// holds an SQLite collection, zstd-compressed in the newer packages. Only the collection is
// taken from the zip, into a temporary file, and only its tables are read.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

#include "DeckCollection.h"

#include <atomic>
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
    Refused,      // a table read from is a view or has generated or hidden columns
    TooComplex,   // a query ran past its budget of steps, or a value past SQLite's limit
    TooMuchText,  // the notes read hold more text than MaxTextBytes allows for the package
    Stopped,      // the caller asked to stop
};

// What a note that was not taken is refused for; its number (1-based, in the order of
// ForEachNote) goes with it.
enum class DeckNoteProblem { LongField, LongNote };

class DeckPackage {
public:
    static constexpr qint64 MaxCollectionBytes = qint64(512) << 20;
    static constexpr qsizetype MaxFieldBytes = 1 << 20; // one field of a note, in UTF-8
    static constexpr qsizetype MaxNoteBytes = 4 << 20;  // all fields of a note together
    // The notes one ForEachNote hands on hold at most this much text (UTF-8) and twice the
    // package's size besides: the rows made from them stay within a few times the package.
    static constexpr qint64 MaxTextBytes = qint64(128) << 20;

    DeckPackage();
    ~DeckPackage();
    DeckPackage(const DeckPackage&) = delete;
    DeckPackage& operator=(const DeckPackage&) = delete;

    // stop: when set (from any thread), a running query ends at once and Open or
    // ForEachNote answers Stopped. It outlives the package.
    void SetStop(const std::atomic<bool>* stop) { guard_.Stop = stop; }
    DeckPackageError Open(const QString& path);

    // Every deck, in name order, with the number of notes that have cards in it.
    QList<DeckInfo> Decks() const { return decks_; }
    // The field names of the note type most notes of this deck (and its subdecks) use.
    QStringList FieldNames(qint64 deck);
    // The fields of every note with a card in the deck or its subdecks, in the order the notes
    // were made; stops early when onNote returns false. A note with a field over MaxFieldBytes
    // or over MaxNoteBytes in all goes to onRefused instead (with its number). None, or why the
    // collection could not be read to the end.
    DeckPackageError
    ForEachNote(qint64 deck, const std::function<bool(const QStringList& fields)>& onNote,
                const std::function<void(qint64 note, DeckNoteProblem problem)>& onRefused = {});

private:
    DeckPackageError Extract(const QString& path);
    bool PlainTables();
    bool ReadDecks();
    bool ReadDeckNames();
    DeckPackageError QueryError() const;
    QList<qint64> DeckAndChildren(qint64 deck) const;

    QTemporaryFile file_;
    CollectionGuard guard_;
    qint64 packageBytes_ = 0;
    sqlite3* db_ = nullptr;
    bool newSchema_ = false; // decks, note types and fields in tables of their own
    QList<DeckInfo> decks_;
};

// True when a zip entry's name stays inside the folder it would be unpacked into.
bool IsSafeEntryName(const QString& name);
