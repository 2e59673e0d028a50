// SPDX-License-Identifier: GPL-3.0-or-later
// DeckFixture: deck packages built for the tests with SQLite, libzip and zstd, in the shapes
// the flashcard program writes them.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <sqlite3.h>
#include <zip.h>
#include <zstd.h>

#include <gtest/gtest.h>

#include <utility>

namespace deckfixture {
// Builds deck packages in steps: Collection writes an SQLite file and returns its bytes, Zstd
// compresses bytes, and Zip packs named entries and returns the archive. A test chains them, so
// that a collection, compressed or not, becomes one entry of a zip. Us separates the fields of a
// note and, in the newer form, the levels of a deck name. Failures are reported through
// GoogleTest, so the helpers belong inside a running test.
inline const QChar Us(0x1F);

struct Deck {
    qint64 Id;
    QString Name; // parents "::" apart
};
// Becomes one row in notes and one in cards. While a card is lent, Deck is the filtered deck and
// OriginalDeck its home; 0 means it is not lent.
struct Note {
    qint64 Deck;
    QStringList Fields;
    qint64 OriginalDeck = 0; // for a card lent to a filtered deck
};

// Runs one statement that returns no rows, since a single step must end in SQLITE_DONE. The values
// fill the question marks in order. A failed prepare leaves this function only; the caller carries
// on with the failure recorded.
inline void Run(sqlite3* db, const char* sql, const QVariantList& values = {}) {
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    for (int i = 0; i < values.size(); ++i) {
        // Only a QString is bound as text; any other type goes through toLongLong and is stored as
        // an integer.
        if (values[i].typeId() == QMetaType::QString) {
            const QByteArray text = values[i].toString().toUtf8();
            // SQLite counts parameters from 1. SQLITE_TRANSIENT makes it copy the bytes, which is
            // needed because text is gone before the statement is stepped.
            sqlite3_bind_text(s, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int64(s, i + 1, values[i].toLongLong());
        }
    }
    EXPECT_EQ(sqlite3_step(s), SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_finalize(s);
}

// A file that cannot be opened is recorded as a failure and read as empty bytes.
inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// A collection as the flashcard program writes it: the tables col, notes and cards, with the
// decks and note types as JSON in col (older form) or in tables of their own (newer form).
inline QByteArray Collection(const QString& path, bool newer, const QList<Deck>& decks,
                             const QStringList& fieldNames, const QList<Note>& notes) {
    sqlite3* db = nullptr;
    // The path must not hold a collection already, or the CREATE TABLE statements below fail.
    EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    Run(db, "CREATE TABLE col (id integer primary key, crt integer not null, mod integer not "
            "null, scm integer not null, ver integer not null, dty integer not null, usn integer "
            "not null, ls integer not null, conf text not null, models text not null, decks "
            "text not null, dconf text not null, tags text not null)");
    Run(db, "CREATE TABLE notes (id integer primary key, guid text not null, mid integer not "
            "null, mod integer not null, usn integer not null, tags text not null, flds text not "
            "null, sfld integer not null, csum integer not null, flags integer not null, data "
            "text not null)");
    Run(db, "CREATE TABLE cards (id integer primary key, nid integer not null, did integer not "
            "null, ord integer not null, mod integer not null, usn integer not null, type integer "
            "not null, queue integer not null, due integer not null, ivl integer not null, "
            "factor integer not null, reps integer not null, lapses integer not null, left "
            "integer not null, odue integer not null, odid integer not null, flags integer not "
            "null, data text not null)");
    // The one note type shared by all notes; the rows or JSON that describe it must carry the same
    // id.
    const qint64 noteType = 1342697561419;
    // These stay empty in the newer form, so col then holds empty JSON objects and the tables
    // alone name the decks and fields.
    QJsonObject models, deckJson;
    if (newer) {
        Run(db, "CREATE TABLE decks (id integer primary key not null, name text not null, "
                "mtime_secs integer not null, usn integer not null, common blob not null, kind "
                "blob not null)");
        Run(db, "CREATE TABLE notetypes (id integer not null primary key, name text not null, "
                "mtime_secs integer not null, usn integer not null, config blob not null)");
        Run(db, "CREATE TABLE fields (ntid integer not null, ord integer not null, name text not "
                "null, config blob not null, primary key (ntid, ord)) without rowid");
        for (const Deck& d : decks) {
            // The name is copied because replace changes a string in place. "Chinese::HSK 1" is
            // stored as "Chinese", 0x1F, "HSK 1".
            Run(db, "INSERT INTO decks VALUES (?, ?, 0, 0, x'', x'')",
                {d.Id, QString(d.Name).replace(QStringLiteral("::"), QString(Us))});
        }
        Run(db, "INSERT INTO notetypes VALUES (?, 'Chinese', 0, 0, x'')", {noteType});
        for (int i = 0; i < fieldNames.size(); ++i)
            Run(db, "INSERT INTO fields VALUES (?, ?, ?, x'')", {noteType, i, fieldNames[i]});
    } else {
        QJsonArray fields;
        for (int i = 0; i < fieldNames.size(); ++i)
            fields.append(
                QJsonObject{{QStringLiteral("name"), fieldNames[i]}, {QStringLiteral("ord"), i}});
        models.insert(QString::number(noteType),
                      QJsonObject{{QStringLiteral("id"), noteType},
                                  {QStringLiteral("name"), QStringLiteral("Chinese")},
                                  {QStringLiteral("flds"), fields}});
        // JSON keys are strings, so the id is written twice: as the key and as a number inside.
        for (const Deck& d : decks)
            deckJson.insert(QString::number(d.Id), QJsonObject{{QStringLiteral("id"), d.Id},
                                                               {QStringLiteral("name"), d.Name}});
    }
    Run(db, "INSERT INTO col VALUES (1, 0, 0, 0, 11, 0, 0, 0, '{}', ?, ?, '{}', '{}')",
        {QString::fromUtf8(QJsonDocument(models).toJson()),
         QString::fromUtf8(QJsonDocument(deckJson).toJson())});
    // The first note gets 1001. Its card takes the same number for id and nid, and rising ids keep
    // the notes in list order.
    qint64 id = 1000;
    for (const Note& n : notes) {
        ++id;
        Run(db, "INSERT INTO notes VALUES (?, 'g', ?, 0, 0, '', ?, 0, 0, 0, '')",
            {id, noteType, n.Fields.join(Us)});
        // The two values after the ids are did and, behind twelve zeros, odid, the home deck of a
        // lent card.
        Run(db, "INSERT INTO cards VALUES (?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ?, 0, '')",
            {id, id, n.Deck, n.OriginalDeck});
    }
    // The connection is closed before the file is read back, so that nothing is still writing to
    // it.
    sqlite3_close(db);
    return ReadAll(path);
}

inline QByteArray Zstd(const QByteArray& bytes) {
    // ZSTD_compressBound gives the largest size the output can reach; the array is cut to the real
    // size afterwards.
    QByteArray out(int(ZSTD_compressBound(bytes.size())), Qt::Uninitialized);
    const size_t n = ZSTD_compress(out.data(), out.size(), bytes.constData(), bytes.size(), 3);
    EXPECT_FALSE(ZSTD_isError(n));
    out.resize(qsizetype(n));
    return out;
}

// A zip of these entries, written by libzip, stored or deflated.
inline QByteArray Zip(const QString& path, const QList<std::pair<QString, QByteArray>>& entries,
                      bool stored = false) {
    int error = 0;
    // ZIP_TRUNCATE starts an existing file afresh, so one path can serve several packages in turn.
    zip_t* z = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(z, nullptr);
    for (const auto& [name, bytes] : entries) {
        // With 0 as the last argument libzip neither copies nor frees the bytes. It reads them in
        // zip_close, so entries must live until then.
        zip_source_t* source = zip_source_buffer(z, bytes.constData(), bytes.size(), 0);
        const zip_int64_t at = zip_file_add(z, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(at, 0) << zip_strerror(z);
        // A stored entry keeps its bytes as they are, so a test can find and change headers by
        // position.
        if (stored)
            zip_set_file_compression(z, zip_uint64_t(at), ZIP_CM_STORE, 0);
    }
    // libzip writes the archive here, so the file can be read only after this call.
    EXPECT_EQ(zip_close(z), 0);
    return ReadAll(path);
}

} // namespace deckfixture
