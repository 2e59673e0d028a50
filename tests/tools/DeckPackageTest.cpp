// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of deck packages: collections in the older and the newer (zstd) form built here with
// SQLite, decks and fields guessed by content, and hostile zips refused.
#include "DeckFixture.h"
#include "ToolsTestSupport.h"
#include "WordImport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

namespace {
using namespace deckfixture;
// Builds deck packages in temporary directories and checks what the importer makes of them.
// SampleImport guesses the deck and the columns, and its Settled options are handed to ReadImport,
// which gives the full rows. The first test follows that path for both collection forms. The
// others give the importer damaged zips, schemas with views or computed columns, overlong notes
// and a stop request, and check the exact error or the rows that remain.
QString Write(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QLatin1String(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Deck 11 is a child of deck 10 by its name alone. Deck 30 plays the filtered deck, and deck 1
// holds no notes.
const QList<Deck> Decks = {{1, QStringLiteral("Default")},
                           {10, QStringLiteral("Chinese")},
                           {11, QStringLiteral("Chinese::HSK 1")},
                           {20, QStringLiteral("French")},
                           {30, QStringLiteral("Review")}};
// French notes stand between the Chinese ones, so choosing a deck has a visible effect. The
// Chinese notes each bring something to tidy or fill: bold markup, numbered pinyin, a sound tag, a
// <br>, a word in both scripts and an empty reading. Their order here is the order expected of the
// rows.
const QList<Note> Notes = {
    {20, {QStringLiteral("le livre"), QStringLiteral("the book"), QString()}},
    {10,
     {QStringLiteral("<b>银行</b>"), QStringLiteral("yin2hang2"),
      QStringLiteral("bank[sound:yinhang.mp3]")}},
    {11, {QStringLiteral("你好"), QStringLiteral("nǐ hǎo"), QStringLiteral("hello<br>hi")}},
    {20, {QStringLiteral("la maison"), QStringLiteral("the house"), QString()}},
    {10, {QStringLiteral("國|国"), QString(), QStringLiteral("country")}},
    // Lent to a filtered deck; it still belongs to HSK 1.
    {30, {QStringLiteral("谢谢"), QStringLiteral("xiè xie"), QStringLiteral("thanks")}, 11},
};

// One string per row, so that a single comparison covers word, pinyin, meaning and order.
QStringList Rows(const EntryTable& table) {
    QStringList out;
    for (const EntryRow& r : table)
        out.append(r.Word + QLatin1Char('|') + r.Pinyin + QLatin1Char('|') + r.Explanation);
    return out;
}

// Knows the reading of 国 only, the one Chinese note without pinyin, so exactly one cell can be
// filled.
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
        // A copy, since the newer round swaps fields and the shared list must stay as it is.
        QList<Note> notes = Notes;
        if (newer) {
            names = {QStringLiteral("Back"), QStringLiteral("Reading"), QStringLiteral("Front")};
            // The fields move together with their names, so word and meaning change places while
            // the reading stays in the middle.
            for (Note& n : notes)
                std::swap(n.Fields[0], n.Fields[2]);
        }
        const QByteArray collection =
            Collection(dir.filePath(QStringLiteral("c.db")), newer, Decks, names, notes);
        // The newer package also carries a collection.anki2 that is no database. The read succeeds
        // only if collection.anki21b is preferred to it.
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
        // All five decks are listed, the empty one included.
        ASSERT_EQ(sample.Decks.size(), 5);
        // The Chinese deck leads the list although the fixture names Default first.
        EXPECT_EQ(sample.Decks[0].Name, QStringLiteral("Chinese"));
        EXPECT_EQ(sample.Decks[1].Name, QStringLiteral("Chinese::HSK 1"));
        // Counts 银行 and 国 only; notes of the child deck are not added in.
        EXPECT_EQ(sample.Decks[0].Notes, 2);
        EXPECT_EQ(sample.Settled.Deck, 10); // the Chinese deck, with its child deck
        EXPECT_EQ(sample.ColumnNames, names);
        // The numbers are the field positions of word, pinyin and meaning. With the fields swapped
        // the word is in field 2 and the meaning in field 0.
        EXPECT_EQ(*sample.Settled.Columns,
                  newer ? (ImportColumns{2, 1, 0}) : (ImportColumns{0, 1, 2}));
        // Two notes from deck 10, one from deck 11, and 谢谢, which counts through its original deck
        // 11 although its card sits in deck 30.
        ASSERT_EQ(sample.Rows.size(), 4);
        // Row 2 is 国, whose reading was empty and came from the filler.
        EXPECT_EQ(sample.Rows[2].Filled, unsigned(FilledPinyin));

        const std::atomic<bool> stop{false};
        const ImportRead read = ReadImport(path, sample.Settled, Filler(), stop);
        EXPECT_EQ(read.Error, ImportFileError::None);
        // "yin2hang2" has become "yín háng", the <br> a line break, and "國|国" its simplified half.
        EXPECT_EQ(Rows(read.Rows), (QStringList{QStringLiteral("银行|yín háng|bank"),
                                                QStringLiteral("你好|nǐ hǎo|hello\nhi"),
                                                QStringLiteral("国|guó|country"),
                                                QStringLiteral("谢谢|xiè xie|thanks")}));
        // One vocabulary per deck: the child deck alone.
        ImportOptions child = sample.Settled;
        // Choosing the child leaves out its parent's notes. 谢谢 is still found, by its original
        // deck.
        child.Deck = 11;
        EXPECT_EQ(Rows(ReadImport(path, child, Filler(), stop).Rows),
                  (QStringList{QStringLiteral("你好|nǐ hǎo|hello\nhi"),
                               QStringLiteral("谢谢|xiè xie|thanks")}));
    }
}

TEST(DeckPackage, RefusesHostileZips) {
    QTemporaryDir dir;
    const QByteArray collection = Collection(dir.filePath(QStringLiteral("c.db")), false, Decks,
                                             {QStringLiteral("Front")}, Notes);
    // Serves twice: cut in half as a damaged package, and whole at the end as the one that must be
    // accepted.
    const QByteArray good = Zip(dir.filePath(QStringLiteral("good.zip")),
                                {{QStringLiteral("collection.anki2"), collection}});

    // The declared size of the collection raised to 1 GiB in both headers.
    QByteArray huge =
        Zip(dir.filePath(QStringLiteral("huge.zip")),
            {{QStringLiteral("collection.anki2"), QByteArray("SQLite format 3")}}, true);
    const quint32 gib = 1u << 30;
    const auto patch = [&](qsizetype at) {
        // Zip headers hold numbers with the lowest byte first, so 1 GiB (0x40000000) is written as
        // 00 00 00 40.
        for (int i = 0; i < 4; ++i)
            huge[at + i] = char((gib >> (8 * i)) & 0xFF);
    };
    // The uncompressed size is at offset 22 of the local header, which opens the file because the
    // archive has a single entry.
    patch(22);
    // The central directory repeats the size 24 bytes after its own signature. The entry is
    // stored, not deflated, so its plain text cannot contain that signature by chance.
    patch(huge.indexOf("PK\x01\x02") + 24);

    // Each case differs from a good package in one respect. The two with bad entry names also hold
    // a valid collection, so only the name can cause the refusal. Half a zip lacks the central
    // directory, which stands at the end, and the cut zstd stream sits in a zip that is itself
    // intact.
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
        // Opening for writing empties the file, so each case replaces the one before under the
        // same name.
        const QString path = Write(dir, "hostile.apkg", c.bytes);
        EXPECT_EQ(SampleImport(path, {}, {}).Error, c.error);
        // Looks one level above the temporary directory, to see that the entry named with ".." was
        // not written there.
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("../evil.sh"))));
    }
    // The unchanged package is read, so the refusals above come from what each case altered.
    EXPECT_EQ(SampleImport(Write(dir, "good.apkg", good), {}, {}).Error, ImportFileError::None);
}

namespace {
// A collection made of these statements alone, zipped as a package.
QString HostilePackage(const QTemporaryDir& dir, const char* name,
                       const std::initializer_list<const char*>& statements) {
    // The database is named after the package, which gives each case a new file for its CREATE
    // statements. The zip path below is shared, as Zip starts it afresh.
    const QString db = dir.filePath(QLatin1String(name) + QStringLiteral(".db"));
    sqlite3* handle = nullptr;
    EXPECT_EQ(sqlite3_open(db.toUtf8().constData(), &handle), SQLITE_OK);
    for (const char* sql : statements)
        Run(handle, sql);
    sqlite3_close(handle);
    return Write(dir, name,
                 Zip(dir.filePath(QStringLiteral("h.zip")),
                     {{QStringLiteral("collection.anki2"), ReadAll(db)}}));
}

// Ordinary tables that the cases combine with one unusual table or view, so that each refusal has
// a single cause.
constexpr const char* PlainCards =
    "CREATE TABLE cards (id integer primary key, nid integer, did integer, odid integer)";
constexpr const char* PlainCol = "CREATE TABLE col (id integer primary key, models text,"
                                 " decks text)";
// Defines deck 1, the deck that the cards inserted by the cases belong to.
constexpr const char* OneDeck = "INSERT INTO col VALUES (1, '{}', '{\"1\":{\"name\":\"D\"}}')";
} // namespace

// Collections whose few bytes would make gigabytes, or a query that never ends, are refused
// before a row is read.
TEST(DeckPackage, RefusesViewsAndComputedColumns) {
    QTemporaryDir dir;
    // A generated column gets its content from an expression, so a row of a few bytes can yield a
    // value of any length: here n alone sets the length of flds. The recursive query counts up
    // from 1 while looking for i < 0, so it never returns a row and never ends; creating the view
    // does not run it. The view over cards would return one harmless row, and is refused simply
    // for being a view.
    const struct {
        const char* what;
        QString path;
    } cases[] = {
        // A real attack stores n = 2,000,000,000; 10 keeps the fixture quick to build.
        {"flds computed by printf",
         HostilePackage(dir, "printf.apkg",
                        {"CREATE TABLE notes (id integer primary key, n integer, flds text"
                         " GENERATED ALWAYS AS (printf('%.*c', n, 'x')) VIRTUAL)",
                         "INSERT INTO notes (id, n) VALUES (1, 10)", PlainCards,
                         "INSERT INTO cards VALUES (1, 1, 1, 0)", PlainCol, OneDeck})},
        {"a stored zeroblob column",
         HostilePackage(dir, "zeroblob.apkg",
                        {"CREATE TABLE notes (id integer primary key, flds text,"
                         " z blob GENERATED ALWAYS AS (zeroblob(1000)) STORED)",
                         "INSERT INTO notes (id, flds) VALUES (1, 'a')", PlainCards,
                         "INSERT INTO cards VALUES (1, 1, 1, 0)", PlainCol, OneDeck})},
        {"col a view over an endless recursive query",
         HostilePackage(dir, "endless.apkg",
                        {"CREATE TABLE notes (id integer primary key, flds text)", PlainCards,
                         "CREATE VIEW col AS WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT"
                         " i + 1 FROM r) SELECT '{}' AS models, '{}' AS decks FROM r"
                         " WHERE i < 0"})},
        {"cards a view",
         HostilePackage(dir, "cardsview.apkg",
                        {"CREATE TABLE notes (id integer primary key, flds text)",
                         "CREATE VIEW cards AS SELECT 1 AS id, 1 AS nid, 1 AS did, 0 AS odid",
                         PlainCol, OneDeck})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All four give the same error, whether the column is virtual or stored and whichever
        // table is a view.
        EXPECT_EQ(SampleImport(c.path, {}, {}).Error, ImportFileError::PackageRefused);
    }
}

// A field over 1 MB or a note over 4 MB is refused with its number; the notes around it are
// read.
TEST(DeckPackage, RefusesLongFieldsAndNotesByNumber) {
    QTemporaryDir dir;
    // 921,600 characters, below the limit for a field. Five of them make 4,608,000, above the
    // limit for a note, so the third note below breaks only the note limit. The 1,126,400
    // characters in the second note break the field limit.
    const QString field(900 * 1024, QLatin1Char('x'));
    const QList<Note> notes = {
        {10, {QStringLiteral("你好"), QStringLiteral("nǐ hǎo"), QStringLiteral("hello")}},
        {10, {QStringLiteral("银行"), QStringLiteral("yín háng"), QString(1100 * 1024, u'b')}},
        {10, {QStringLiteral("国"), field, field, field, field, field}},
        {10, {QStringLiteral("谢谢"), QStringLiteral("xiè xie"), QStringLiteral("thanks")}},
    };
    const QByteArray collection = Collection(
        dir.filePath(QStringLiteral("c.db")), false, {{10, QStringLiteral("Chinese")}},
        {QStringLiteral("Front"), QStringLiteral("Pinyin"), QStringLiteral("Back")}, notes);
    const QString path = Write(dir, "long.apkg",
                               Zip(dir.filePath(QStringLiteral("z.zip")),
                                   {{QStringLiteral("collection.anki2"), collection}}));
    const ImportSample sample = SampleImport(path, {}, Filler());
    // Overlong notes do not fail the package; it can still be sampled, and the settled options are
    // needed for the read.
    ASSERT_EQ(sample.Error, ImportFileError::None);
    const std::atomic<bool> stop{false};
    const ImportRead read = ReadImport(path, sample.Settled, Filler(), stop);
    EXPECT_EQ(read.Error, ImportFileError::None);
    EXPECT_EQ(Rows(read.Rows), (QStringList{QStringLiteral("你好|nǐ hǎo|hello"),
                                            QStringLiteral("谢谢|xiè xie|thanks")}));
    // Notes are numbered from 1 in their order in the collection, so the second and third are
    // reported, each with its own reason.
    EXPECT_EQ(read.Problems.First, (QList<ImportLineProblem>{{2, ImportProblem::LongField},
                                                             {3, ImportProblem::LongNote}}));
}

// A stop asked for from another thread ends the reading of a package at once.
TEST(DeckPackage, StopEndsARead) {
    QTemporaryDir dir;
    const QString path = Write(dir, "d.apkg",
                               Zip(dir.filePath(QStringLiteral("z.zip")),
                                   {{QStringLiteral("collection.anki2"),
                                     Collection(dir.filePath(QStringLiteral("c.db")), false, Decks,
                                                {QStringLiteral("Front")}, Notes)}}));
    // Set before either call, so the outcome does not depend on timing and no second thread is
    // needed.
    const std::atomic<bool> stop{true};
    EXPECT_EQ(SampleImport(path, {}, {}, &stop).Error, ImportFileError::Stopped);
    const ImportRead read = ReadImport(path, {}, {}, stop);
    // A stopped read may show itself by the flag or by the error; either is accepted.
    EXPECT_TRUE(read.Stopped || read.Error == ImportFileError::Stopped);
    // No rows are handed over from a read that was stopped.
    EXPECT_TRUE(read.Rows.isEmpty());
}
