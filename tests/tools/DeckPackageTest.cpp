// Tests of deck packages: collections in the older and the newer (zstd) form built here with
// SQLite, decks and fields guessed by content, and hostile zips refused.
#include "ToolsTestSupport.h"
#include "WordImport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QVariant>

#include <sqlite3.h>
#include <zip.h>
#include <zstd.h>

#include <gtest/gtest.h>

#include <utility>

namespace {
const QChar Us(0x1F);

struct Deck {
    qint64 Id;
    QString Name; // parents "::" apart
};
struct Note {
    qint64 Deck;
    QStringList Fields;
};

void Run(sqlite3* db, const char* sql, const QVariantList& values = {}) {
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    for (int i = 0; i < values.size(); ++i) {
        if (values[i].typeId() == QMetaType::QString) {
            const QByteArray text = values[i].toString().toUtf8();
            sqlite3_bind_text(s, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int64(s, i + 1, values[i].toLongLong());
        }
    }
    EXPECT_EQ(sqlite3_step(s), SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_finalize(s);
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// A collection as the flashcard program writes it: the tables col, notes and cards, with the
// decks and note types as JSON in col (older form) or in tables of their own (newer form).
QByteArray Collection(const QString& path, bool newer, const QList<Deck>& decks,
                      const QStringList& fieldNames, const QList<Note>& notes) {
    sqlite3* db = nullptr;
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
    const qint64 noteType = 1342697561419;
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
        for (const Deck& d : decks)
            deckJson.insert(QString::number(d.Id), QJsonObject{{QStringLiteral("id"), d.Id},
                                                               {QStringLiteral("name"), d.Name}});
    }
    Run(db, "INSERT INTO col VALUES (1, 0, 0, 0, 11, 0, 0, 0, '{}', ?, ?, '{}', '{}')",
        {QString::fromUtf8(QJsonDocument(models).toJson()),
         QString::fromUtf8(QJsonDocument(deckJson).toJson())});
    qint64 id = 1000;
    for (const Note& n : notes) {
        ++id;
        Run(db, "INSERT INTO notes VALUES (?, 'g', ?, 0, 0, '', ?, 0, 0, 0, '')",
            {id, noteType, n.Fields.join(Us)});
        Run(db, "INSERT INTO cards VALUES (?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '')",
            {id, id, n.Deck});
    }
    sqlite3_close(db);
    return ReadAll(path);
}

QByteArray Zstd(const QByteArray& bytes) {
    QByteArray out(int(ZSTD_compressBound(bytes.size())), Qt::Uninitialized);
    const size_t n = ZSTD_compress(out.data(), out.size(), bytes.constData(), bytes.size(), 3);
    EXPECT_FALSE(ZSTD_isError(n));
    out.resize(qsizetype(n));
    return out;
}

// A zip of these entries, written by libzip, stored or deflated.
QByteArray Zip(const QString& path, const QList<std::pair<QString, QByteArray>>& entries,
               bool stored = false) {
    int error = 0;
    zip_t* z = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(z, nullptr);
    for (const auto& [name, bytes] : entries) {
        zip_source_t* source = zip_source_buffer(z, bytes.constData(), bytes.size(), 0);
        const zip_int64_t at = zip_file_add(z, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(at, 0) << zip_strerror(z);
        if (stored)
            zip_set_file_compression(z, zip_uint64_t(at), ZIP_CM_STORE, 0);
    }
    EXPECT_EQ(zip_close(z), 0);
    return ReadAll(path);
}

QString Write(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QLatin1String(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

const QList<Deck> Decks = {{1, QStringLiteral("Default")},
                           {10, QStringLiteral("Chinese")},
                           {11, QStringLiteral("Chinese::HSK 1")},
                           {20, QStringLiteral("French")}};
const QList<Note> Notes = {
    {20, {QStringLiteral("le livre"), QStringLiteral("the book"), QString()}},
    {10,
     {QStringLiteral("<b>银行</b>"), QStringLiteral("yin2hang2"),
      QStringLiteral("bank[sound:yinhang.mp3]")}},
    {11, {QStringLiteral("你好"), QStringLiteral("nǐ hǎo"), QStringLiteral("hello<br>hi")}},
    {20, {QStringLiteral("la maison"), QStringLiteral("the house"), QString()}},
    {10, {QStringLiteral("國|国"), QString(), QStringLiteral("country")}},
};

QStringList Rows(const EntryTable& table) {
    QStringList out;
    for (const EntryRow& r : table)
        out.append(r.Word + QLatin1Char('|') + r.Pinyin + QLatin1Char('|') + r.Explanation);
    return out;
}

RowFiller Filler() {
    RowFiller filler;
    filler.PinyinOf = [](const QString& word) {
        return word == QStringLiteral("国") ? QStringLiteral("guó") : QString();
    };
    return filler;
}
} // namespace

TEST(DeckPackage, ReadsBothCollectionFormsWithDeckAndFieldsGuessed) {
    for (const bool newer : {false, true}) {
        SCOPED_TRACE(newer ? "collection.anki21b" : "collection.anki2");
        QTemporaryDir dir;
        // The newer field order puts the meaning first: the guess must follow the content.
        QStringList names = {QStringLiteral("Front"), QStringLiteral("Reading"),
                             QStringLiteral("Back")};
        QList<Note> notes = Notes;
        if (newer) {
            names = {QStringLiteral("Back"), QStringLiteral("Reading"), QStringLiteral("Front")};
            for (Note& n : notes)
                std::swap(n.Fields[0], n.Fields[2]);
        }
        const QByteArray collection =
            Collection(dir.filePath(QStringLiteral("c.db")), newer, Decks, names, notes);
        const QString path = Write(
            dir, "deck.apkg",
            Zip(dir.filePath(QStringLiteral("z.zip")),
                newer ? QList<std::pair<QString, QByteArray>>{{QStringLiteral("collection.anki2"),
                                                               QByteArray("old")},
                                                              {QStringLiteral("collection.anki21b"),
                                                               Zstd(collection)},
                                                              {QStringLiteral("media"),
                                                               QByteArray("{}")},
                                                              {QStringLiteral("0"),
                                                               QByteArray("not a sound")}}
                      : QList<std::pair<QString, QByteArray>>{
                            {QStringLiteral("collection.anki2"), collection},
                            {QStringLiteral("media"), QByteArray("{}")}}));

        const ImportSample sample = SampleImport(path, {}, Filler());
        ASSERT_EQ(sample.Error, ImportFileError::None);
        ASSERT_EQ(sample.Decks.size(), 4);
        EXPECT_EQ(sample.Decks[0].Name, QStringLiteral("Chinese"));
        EXPECT_EQ(sample.Decks[1].Name, QStringLiteral("Chinese::HSK 1"));
        EXPECT_EQ(sample.Decks[0].Notes, 2);
        EXPECT_EQ(sample.Settled.Deck, 10); // the Chinese deck, with its child deck
        EXPECT_EQ(sample.ColumnNames, names);
        EXPECT_EQ(*sample.Settled.Columns,
                  newer ? (ImportColumns{2, 1, 0}) : (ImportColumns{0, 1, 2}));
        ASSERT_EQ(sample.Rows.size(), 3);
        EXPECT_EQ(sample.Rows[2].Filled, unsigned(FilledPinyin));

        const std::atomic<bool> stop{false};
        const ImportRead read = ReadImport(path, sample.Settled, Filler(), stop);
        EXPECT_EQ(read.Error, ImportFileError::None);
        EXPECT_EQ(Rows(read.Rows), (QStringList{QStringLiteral("银行|yín háng|bank"),
                                                QStringLiteral("你好|nǐ hǎo|hello\nhi"),
                                                QStringLiteral("国|guó|country")}));
        // One vocabulary per deck: the child deck alone.
        ImportOptions child = sample.Settled;
        child.Deck = 11;
        EXPECT_EQ(Rows(ReadImport(path, child, Filler(), stop).Rows),
                  QStringList{QStringLiteral("你好|nǐ hǎo|hello\nhi")});
    }
}

TEST(DeckPackage, RefusesHostileZips) {
    QTemporaryDir dir;
    const QByteArray collection = Collection(dir.filePath(QStringLiteral("c.db")), false, Decks,
                                             {QStringLiteral("Front")}, Notes);
    const QByteArray good = Zip(dir.filePath(QStringLiteral("good.zip")),
                                {{QStringLiteral("collection.anki2"), collection}});

    // The declared size of the collection raised to 1 GiB in both headers.
    QByteArray huge =
        Zip(dir.filePath(QStringLiteral("huge.zip")),
            {{QStringLiteral("collection.anki2"), QByteArray("SQLite format 3")}}, true);
    const quint32 gib = 1u << 30;
    const auto patch = [&](qsizetype at) {
        for (int i = 0; i < 4; ++i)
            huge[at + i] = char((gib >> (8 * i)) & 0xFF);
    };
    patch(22);
    patch(huge.indexOf("PK\x01\x02") + 24);

    const struct {
        const char* what;
        QByteArray bytes;
        ImportFileError error;
    } cases[] = {
        {"an entry leaving its folder",
         Zip(dir.filePath(QStringLiteral("dots.zip")),
             {{QStringLiteral("collection.anki2"), collection},
              {QStringLiteral("../../evil.sh"), QByteArray("#!/bin/sh")}}),
         ImportFileError::PackageUnsafe},
        {"an absolute entry name",
         Zip(dir.filePath(QStringLiteral("abs.zip")),
             {{QStringLiteral("collection.anki2"), collection},
              {QStringLiteral("/tmp/evil"), QByteArray("x")}}),
         ImportFileError::PackageUnsafe},
        {"a 1 GiB declared size", huge, ImportFileError::PackageTooLarge},
        {"a truncated zip", good.left(good.size() / 2), ImportFileError::PackageUnreadable},
        {"no collection",
         Zip(dir.filePath(QStringLiteral("none.zip")),
             {{QStringLiteral("media"), QByteArray("{}")}}),
         ImportFileError::PackageNoCollection},
        {"a collection that is no database",
         Zip(dir.filePath(QStringLiteral("junk.zip")),
             {{QStringLiteral("collection.anki21"), QByteArray(4096, 'x')}}),
         ImportFileError::PackageNoCollection},
        {"a cut zstd stream",
         Zip(dir.filePath(QStringLiteral("cut.zip")),
             {{QStringLiteral("collection.anki21b"), Zstd(collection).chopped(20)}}),
         ImportFileError::PackageUnreadable},
        {"not a zip at all", QByteArray("#separator:tab\n"), ImportFileError::PackageUnreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Write(dir, "hostile.apkg", c.bytes);
        EXPECT_EQ(SampleImport(path, {}, {}).Error, c.error);
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("../evil.sh"))));
    }
    EXPECT_EQ(SampleImport(Write(dir, "good.apkg", good), {}, {}).Error, ImportFileError::None);
}
