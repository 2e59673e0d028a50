// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the vocabulary store: file format, loads, saves, listing and search.
#include "VocabularyStore.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Copies the string's UTF-16 units as raw bytes in the machine's own byte order, which has to be
// little-endian to agree with the FF FE mark used below. The length is passed explicitly because
// the high byte of an ASCII unit is zero and would end a C string. No mark and no line break is
// added, so callers put both in themselves.
QByteArray Utf16(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// The file line of an entry with only a word.
QString LineOf(const QString& word) {
    // The plaintext of a line is the word field, then the pinyin field in brackets, then the
    // explanation field. For the word "a" that is "6100[]", with the last two fields empty. The
    // result carries no line break.
    return EncipherText(VocabularyStore::EncodeField(word) + QStringLiteral("[]"),
                        TestProgramFolder::Key(), 128);
}

// Leaves the first and last members, Number and Vocabulary, empty: a load numbers the rows itself,
// and a search fills in both.
EntryRow Row(const QString& word, const QString& pinyin, const QString& explanation) {
    return {QString(), word, pinyin, explanation, QString()};
}

// Googletest builds a new fixture object for each test, so each one starts with its own folder and
// no vocabularies from another test.
class VocabularyStoreTest : public ::testing::Test {
protected:
    // The text lookup returns "section/key" instead of a real text, so tests can compare messages
    // by their keys, independent of any language. A store lists the folder when it is created:
    // files written later are unknown to its listing, and so to its search, until ListVocabularies
    // is called.
    VocabularyStore Store() {
        return VocabularyStore(folder.DataFolder(), TestProgramFolder::Key(), QString(),
                               [](const QString& section, const QString& key) {
                                   return section + QLatin1Char('/') + key;
                               });
    }
    // Full path of a vocabulary in the data folder. Entry tables are loaded and saved by path,
    // while the word lists are loaded by bare name.
    QString Vocab(const QString& name) const {
        return folder.DataFolder() + QLatin1Char('/') + name + QStringLiteral(".qvl");
    }
    // Saves through a store of its own, so a store that a test already holds does not learn of the
    // new file. The ASSERT ends only this helper on failure; the calling test runs on.
    void Save(const QString& name, const EntryTable& rows) {
        ASSERT_TRUE(Store().SaveEntryTable(Vocab(name), rows).Ok);
    }
    TestProgramFolder folder;
};

TEST_F(VocabularyStoreTest, FileBytesMatchTheFormat) {
    Save(QStringLiteral("one"),
         {Row(QStringLiteral("爱"), QStringLiteral("ài"), QStringLiteral("to love"))});
    // Worked out independently: fields in UTF-16LE hex, enciphered, one CR LF line.
    const QString line = QStringLiteral(
        "37532B46737A4F4A78644C6B4C3765593255424B556D62684466316B592B4654644C3633576635786730774F"
        "416468646759705A724E6D515064683648574A56");
    // Compares the whole file, so the mark, the upper-case digits and the closing CR LF are all
    // fixed by this test.
    EXPECT_EQ(folder.Read(QStringLiteral("data/one.qvl")),
              QByteArray("\xFF\xFE", 2) + Utf16(line + QStringLiteral("\r\n")));
    Save(QStringLiteral("empty"), {});
    // A table without rows still yields a file with its byte-order mark, which then loads as a
    // valid vocabulary of no entries.
    EXPECT_EQ(folder.Read(QStringLiteral("data/empty.qvl")), QByteArray("\xFF\xFE", 2));
    // The list starts with a stale word to show that a load replaces what the caller's list held,
    // even when the file has nothing to put there.
    QStringList w{QStringLiteral("stale")}, p, e;
    EXPECT_TRUE(Store().LoadWordLists(QStringLiteral("empty"), w, p, e).Ok());
    EXPECT_TRUE(w.isEmpty());
}

TEST_F(VocabularyStoreTest, RoundTripKeepsEveryCharacterAndLineBreaksStayInsideTheLine) {
    // The rows cover a line break within a field, outer blanks, a character outside the 16-bit
    // range (two UTF-16 units), brackets in the explanation, and an entry with no text at all.
    const EntryTable rows = {
        Row(QStringLiteral("银行"), QStringLiteral("yín háng"), QStringLiteral("bank\r\nline two")),
        Row(QStringLiteral("  spaced "), QString(), QStringLiteral("𠀀 ü é [x] ]")),
        Row(QString(), QString(), QString()),
    };
    Save(QStringLiteral("round"), rows);
    const QByteArray bytes = folder.Read(QStringLiteral("data/round.qvl"));
    // Three rows give exactly three breaks although the first explanation contains one too: fields
    // are turned into hex digits before enciphering, so their breaks never reach the file as
    // breaks. For the same reason the "]" in the second row cannot be taken for a delimiter.
    EXPECT_EQ(bytes.count(Utf16(QStringLiteral("\r\n"))), 3);

    EntryTable table;
    EXPECT_TRUE(Store().LoadEntryTable(Vocab(QStringLiteral("round")), table).Ok());
    ASSERT_EQ(table.size(), 3);
    EXPECT_EQ(table[0].Explanation, QStringLiteral("bank\r\nline two"));
    EXPECT_EQ(table[1].Word, QStringLiteral("  spaced ")) << "fields are saved untrimmed";
    EXPECT_EQ(table[1].Explanation, QStringLiteral("𠀀 ü é [x] ]"));
    // Numbers are positions counted from 1. The row without text still counts, since its plaintext
    // is "[]" and its line in the file is therefore not blank.
    EXPECT_EQ(table[2].Number, QStringLiteral("3"));
}

TEST_F(VocabularyStoreTest, ReadsWithoutByteOrderMarkAndAtEveryKindOfLineBreak) {
    VocabularyStore store = Store();
    const QString lineA = LineOf(QStringLiteral("a"));
    const QString lineB = LineOf(QStringLiteral("b"));
    // No mark at the start, and the four lines end in CR, LF, CR LF and LF in turn. The words
    // repeat, which also shows that duplicates are kept and stay in file order.
    folder.Write(QStringLiteral("data/mixed.qvl"), Utf16(lineA + u'\r' + lineB + u'\n' + lineA +
                                                         QStringLiteral("\r\n") + lineB + u'\n'));
    QStringList w, p, e;
    EXPECT_TRUE(store.LoadWordLists(QStringLiteral("mixed"), w, p, e).Ok());
    EXPECT_EQ(w, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a"),
                              QStringLiteral("b")}));
}

TEST_F(VocabularyStoreTest, FieldCoding) {
    // Each UTF-16 unit becomes four upper-case digits, low byte first: "m" is U+006D and gives
    // 6D00, and U+7231 in the next check gives 3172.
    EXPECT_EQ(VocabularyStore::EncodeField(QStringLiteral("ma")), QStringLiteral("6D006100"));
    EXPECT_EQ(VocabularyStore::EncodeField(QStringLiteral("爱")), QStringLiteral("3172"));
    EXPECT_EQ(VocabularyStore::DecodeField(u"6D006100"), QStringLiteral("ma"));
    // Seven digits do not make whole units of four. The result is empty altogether, not the "m"
    // that the first four digits would give.
    EXPECT_EQ(VocabularyStore::DecodeField(u"6D00610"), QString());
    // Lower-case digits count as zeros: "6d" reads as 0x60.
    EXPECT_EQ(VocabularyStore::DecodeField(u"6d00"), QString(QChar(0x60)));
    // Characters that are no digits count as zeros as well: "ZZ" is a low byte of 0x00 and "41"
    // the high byte, which gives U+4100.
    EXPECT_EQ(VocabularyStore::DecodeField(u"ZZ41"), QString(QChar(0x4100)));
}

TEST_F(VocabularyStoreTest, WordRanges) {
    EntryTable rows;
    for (int i = 1; i <= 5; ++i)
        rows.append(Row(QString::number(i), {}, {}));
    Save(QStringLiteral("five"), rows);
    VocabularyStore store = Store();
    // Both ends count from 1 and are included. A range that runs past the end is cut there, so 4
    // to 99 gives entries 4 and 5. A reversed range gives nothing, and neither does one starting
    // at 0: it is not moved up to 1.
    const struct {
        int first, last;
        QStringList words;
    } cases[] = {
        {2, 3, {QStringLiteral("2"), QStringLiteral("3")}},
        {3, 2, {}},
        {4, 99, {QStringLiteral("4"), QStringLiteral("5")}},
        {0, 2, {}},
        {1, 1, {QStringLiteral("1")}},
    };
    for (const auto& c : cases) {
        // The stale word must be gone in the empty cases too, so a range that selects nothing
        // still clears the lists.
        QStringList w{QStringLiteral("stale")}, p, e;
        store.LoadWordRange(QStringLiteral("five"), c.first, c.last, w, p, e);
        EXPECT_EQ(w, c.words) << c.first << ".." << c.last;
        // Busy has to be reset on every way out of a load, including the ranges that select
        // nothing.
        EXPECT_FALSE(store.Busy);
    }
}

TEST_F(VocabularyStoreTest, BrokenFilesKeepWhatWasReadAndSayWhy) {
    VocabularyStore store = Store();
    // One complete file: mark, line, CR LF. Where it is appended to other bytes below, mid(2)
    // drops the mark, which would otherwise be read as text in the middle of the file.
    const QByteArray good = store.FileBytes({Row(QStringLiteral("ok"), {}, {})});
    // A line whose plaintext lacks the brackets, and a line that is not hexadecimal.
    const QString noBrackets = EncipherText(QStringLiteral("6100"), TestProgramFolder::Key(), 128);
    folder.Write(QStringLiteral("data/nobrackets.qvl"),
                 good + Utf16(noBrackets + QStringLiteral("\r\n")) + good.mid(2));
    folder.Write(QStringLiteral("data/damaged.qvl"),
                 good + Utf16(QStringLiteral("XYZ\r\n")) + good.mid(2));

    EntryTable table;
    LoadResult r = store.LoadEntryTable(Vocab(QStringLiteral("nobrackets")), table);
    // The entry table needs the brackets, so the load stops at the second line. The row before it
    // stays, and the good third line is not reached, hence a size of 1.
    EXPECT_EQ(r.Status, LoadStatus::MissingField);
    EXPECT_EQ(r.Message, QStringLiteral("Vocabulary/Msg23"));
    EXPECT_EQ(table.size(), 1);

    // The word lists take such a line: the whole plaintext is the explanation.
    QStringList w, p, e;
    EXPECT_TRUE(store.LoadWordLists(QStringLiteral("nobrackets"), w, p, e).Ok());
    EXPECT_EQ(w.value(1), QString());
    // The plaintext "6100" decodes to "a". This check also proves that the second entry exists,
    // because value() returns an empty string for a missing index and the check on the word would
    // pass without it.
    EXPECT_EQ(e.value(1), QStringLiteral("a"));

    r = store.LoadWordLists(QStringLiteral("damaged"), w, p, e);
    EXPECT_EQ(r.Status, LoadStatus::Damaged);
    // The good line after "XYZ" is missing from the result: a line that is not hexadecimal ends
    // the load, and what came before it is kept.
    EXPECT_EQ(w, QStringList{QStringLiteral("ok")});
    EXPECT_FALSE(store.Busy);

    r = store.LoadWordLists(QStringLiteral("missing"), w, p, e);
    EXPECT_EQ(r.Status, LoadStatus::Unreadable);
    // The lists still held "ok" from the load before, so a file that cannot be opened empties them
    // as well.
    EXPECT_TRUE(w.isEmpty());
}

// A file of another key deciphers without error into random bytes: its lines are counted, left
// out of play, and a file made mostly of them is refused by name instead of shown as garbage.
TEST_F(VocabularyStoreTest, LinesOfAnotherKeyAreCountedAndAFileOfThemIsRefused) {
    VocabularyStore store = Store();
    // Differs from the fixture's store only in its key and in having no text lookup; it serves to
    // produce bytes that the first store cannot decipher.
    const VocabularyStore other(folder.DataFolder(), QStringLiteral("anotherkey2024"));
    const QByteArray good = store.FileBytes({Row(QStringLiteral("好"), QStringLiteral("hǎo"), {})});
    const QByteArray foreign =
        other.FileBytes({Row(QStringLiteral("坏"), {}, {}), Row(QStringLiteral("错"), {}, {})});
    // One good line and two foreign ones, so two of three entries fail to decipher and the file is
    // refused.
    folder.Write(QStringLiteral("data/mostlyforeign.qvl"), good + foreign.mid(2));
    // Cuts the first line out of the foreign file. Both its words have one character, so its lines
    // are equally long, L bytes each: the file has 2 + 2L bytes, and half of that less one is L.
    // The result is four lines, of which only the second is foreign.
    folder.Write(QStringLiteral("data/onestray.qvl"),
                 good + foreign.mid(2, foreign.size() / 2 - 1) + good.mid(2) + good.mid(2));

    QStringList w{QStringLiteral("stale")}, p, e;
    LoadResult r = store.LoadWordLists(QStringLiteral("mostlyforeign"), w, p, e);
    EXPECT_EQ(r.Status, LoadStatus::Damaged);
    EXPECT_EQ(r.Undeciphered, 2);
    EXPECT_EQ(r.Message, QStringLiteral("VocabularyKey/Refused"));
    // Without a lookup the store falls back on its own English text, which names the file and
    // gives both counts.
    VocabularyStore withoutTexts(folder.DataFolder(), TestProgramFolder::Key());
    EXPECT_EQ(withoutTexts.LoadWordLists(QStringLiteral("mostlyforeign"), w, p, e).Message,
              QStringLiteral("\"%1\" cannot be read: 2 of its 3 entries do not decipher with the "
                             "vocabulary key ([Vocab] CipherKey).")
                  .arg(QDir::toNativeSeparators(Vocab(QStringLiteral("mostlyforeign")))));
    // A refused file leaves nothing behind, not even its one good entry, unlike a damaged line,
    // which keeps the entries before it.
    EXPECT_TRUE(w.isEmpty() && p.isEmpty() && e.isEmpty());
    EntryTable table;
    EXPECT_EQ(store.LoadEntryTable(Vocab(QStringLiteral("mostlyforeign")), table).Status,
              LoadStatus::Damaged);
    EXPECT_TRUE(table.isEmpty());

    r = store.LoadWordLists(QStringLiteral("onestray"), w, p, e);
    EXPECT_TRUE(r.Ok()) << r.Message.toStdString();
    EXPECT_EQ(r.Undeciphered, 1);
    // The word lists leave the stray line out entirely, so their indexes no longer match the line
    // numbers of the file; the entry table below does keep them.
    EXPECT_EQ(w, QStringList(3, QStringLiteral("好")));
    // The editor keeps the stray line's place, empty, so that later rows keep their numbers.
    EXPECT_TRUE(store.LoadEntryTable(Vocab(QStringLiteral("onestray")), table).Ok());
    ASSERT_EQ(table.size(), 4);
    EXPECT_EQ(table[1].Word, QString());
    EXPECT_EQ(table[3].Number, QStringLiteral("4"));

    // Nor does the search ever offer a garbage line as a hit.
    table.clear();
    // Both files were written after the store was created, so it has to list the folder again
    // before a search can reach them.
    store.ListVocabularies();
    store.SearchEntries([](QStringView, QStringView) { return true; }, table);
    // The predicate accepts every word, so this counts all entries offered: one from the mostly
    // foreign file and three from the other. The search does not refuse the first file as the
    // loads do; it skips the lines that do not decipher.
    EXPECT_EQ(table.size(), 1 + 3);
}

TEST_F(VocabularyStoreTest, SaveFailureIsReportedAndLeavesTheOldFile) {
    Save(QStringLiteral("keep"), {Row(QStringLiteral("old"), {}, {})});
    const QByteArray before = folder.Read(QStringLiteral("data/keep.qvl"));
    // The folders in this path do not exist and saving does not create them. The failure comes
    // back as a result with a message naming the file, not as an exception.
    const SaveResult r =
        Store().SaveEntryTable(folder.DataFolder() + QStringLiteral("/no/such/x.qvl"), {});
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.Message.contains(QStringLiteral("x.qvl"))) << r.Message.toStdString();
    EXPECT_EQ(folder.Read(QStringLiteral("data/keep.qvl")), before);
}

TEST_F(VocabularyStoreTest, ListsVocabulariesSortedWithoutCaseAndMovesIntoTheFolder) {
    // Only visible files count, with the extension matched in either case and removed from the
    // name. The hidden file, the text file and the directory created below, which has a matching
    // name, must all stay out.
    for (const char* name : {"b.qvl", "A.qvl", "c.QVL", ".hidden.qvl", "notes.txt"})
        folder.Write(QStringLiteral("data/") + QLatin1String(name), QByteArray("\xFF\xFE", 2));
    QDir(folder.DataFolder()).mkdir(QStringLiteral("folder.qvl"));
    VocabularyStore store = Store();
    EXPECT_EQ(store.VocabularyNames,
              (QStringList{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(store.VocabularyCount, 3);
    // Creating a store changes the current directory of the whole process, so relative paths used
    // afterwards resolve in the data folder. Canonical paths are compared because the temporary
    // folder may be reached through a symbolic link.
    EXPECT_EQ(QDir::currentPath(), QDir(folder.DataFolder()).canonicalPath());
}

TEST_F(VocabularyStoreTest, ListingStopsAtAThousandNames) {
    // Four padded digits make the name order equal the number order, so the first thousand names
    // end at v0999. Empty files are enough, since being listed does not depend on the content.
    for (int i = 0; i < 1005; ++i)
        folder.Write(QStringLiteral("data/v%1.qvl").arg(i, 4, 10, QLatin1Char('0')), QByteArray());
    VocabularyStore store = Store();
    EXPECT_EQ(store.VocabularyCount, 1000);
    EXPECT_EQ(store.VocabularyNames.last(), QStringLiteral("v0999"));
}

TEST_F(VocabularyStoreTest, SearchComparesWordsOnlyInListingOrder) {
    // The file "b" is saved first, yet its hits must follow those of "a". Its second row has the
    // sought character only in the pinyin and the explanation, so it must not be found.
    Save(QStringLiteral("b"),
         {Row(QStringLiteral("银行"), QStringLiteral("yín háng"), QStringLiteral("bank")),
          Row(QStringLiteral("Abc"), QStringLiteral("银"), QStringLiteral("银"))});
    Save(QStringLiteral("a"),
         {Row(QStringLiteral("银"), QStringLiteral("yín"), QStringLiteral("silver"))});
    VocabularyStore store = Store();
    // Saved after the store made its listing, so the first search misses it; the search after
    // ListVocabularies at the end of the test finds it as the third hit.
    Save(QStringLiteral("late"), {Row(QStringLiteral("银子"), {}, {})});

    EntryTable table;
    QStringList progress;
    store.SearchWords(QStringLiteral("银"), false, table, [&](const QString& t) { progress << t; });
    ASSERT_EQ(table.size(), 2) << "the vocabulary saved after the listing is not searched";
    EXPECT_EQ(table[0], (EntryRow{QStringLiteral("1"), QStringLiteral("银"), QStringLiteral("yín"),
                                  QStringLiteral("silver"), QStringLiteral("a")}));
    EXPECT_EQ(table[1].Word, QStringLiteral("银行"));
    // Number counts the hits across all vocabularies: this entry is the first in its own file but
    // the second hit.
    EXPECT_EQ(table[1].Number, QStringLiteral("2"));
    EXPECT_EQ(progress,
              (QStringList{QStringLiteral("Record Count:1"), QStringLiteral("Record Count:2")}));

    // An exact search compares the whole word, so the single character no longer finds the longer
    // word that contains it. Case matters even in an inexact search: "abc" does not find "Abc".
    const struct {
        const char* text;
        bool exact;
        int hits;
    } cases[] = {{"银", true, 1},
                 {"abc", false, 0},
                 {"Abc", true, 1},
                 {"bank", false, 0},
                 {"银行", true, 1}};
    for (const auto& c : cases) {
        table.clear();
        store.SearchWords(QString::fromUtf8(c.text), c.exact, table);
        EXPECT_EQ(table.size(), c.hits) << c.text << " exact=" << c.exact;
    }
    store.ListVocabularies();
    table.clear();
    store.SearchWords(QStringLiteral("银"), false, table);
    EXPECT_EQ(table.size(), 3);
}

TEST_F(VocabularyStoreTest, SearchStopsOnRequestAndFailsOnADamagedFile) {
    Save(QStringLiteral("a"),
         {Row(QStringLiteral("x1"), {}, {}), Row(QStringLiteral("x2"), {}, {})});
    VocabularyStore store = Store();
    EntryTable table;
    // The stop is requested from within the search, in the report of the first hit. That row is
    // already in the table by then and stays; the second matching row is never added.
    store.SearchWords(QStringLiteral("x"), false, table, [&](const QString&) { store.StopWork(); });
    EXPECT_EQ(table.size(), 1);
    EXPECT_FALSE(store.Busy);

    folder.Write(QStringLiteral("data/b.qvl"), Utf16(QStringLiteral("nothex\r\n")));
    store.ListVocabularies();
    table.clear();
    // Where a load returns a status, a search reports a damaged file by throwing. The two rows
    // from "a" also show that the earlier stop request does not carry over into a new search.
    EXPECT_THROW(store.SearchWords(QStringLiteral("x"), false, table), std::runtime_error);
    EXPECT_EQ(table.size(), 2) << "rows found before the damaged file stay";
    // The exception must not leave the store marked as busy.
    EXPECT_FALSE(store.Busy);
}

TEST_F(VocabularyStoreTest, BlankLinesAreNoEntries) {
    VocabularyStore store = Store();
    // Both are complete files with their own mark; the mark of the second is cut off when they are
    // joined.
    const QByteArray a = store.FileBytes({Row(QStringLiteral("a"), QStringLiteral("p"), {})});
    const QByteArray b = store.FileBytes({Row(QStringLiteral("b"), {}, QStringLiteral("e"))});
    // A blank line inside, one of blanks only, and the empty line an editor leaves at the end.
    folder.Write(QStringLiteral("data/blank.qvl"), a + Utf16(QStringLiteral("\r\n \t\r\n")) +
                                                       b.mid(2) + Utf16(QStringLiteral("\r\n")));

    EntryTable table;
    EXPECT_TRUE(store.LoadEntryTable(Vocab(QStringLiteral("blank")), table).Ok());
    ASSERT_EQ(table.size(), 2);
    // Blank lines take no number: this entry is on the fourth line of the file but is entry 2. The
    // range load below counts the same way, so 2 to 2 selects it.
    EXPECT_EQ(table[1], (EntryRow{QStringLiteral("2"), QStringLiteral("b"), QString(),
                                  QStringLiteral("e"), QString()}));
    QStringList w, p, e;
    EXPECT_TRUE(store.LoadWordLists(QStringLiteral("blank"), w, p, e).Ok());
    EXPECT_EQ(w, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_TRUE(store.LoadWordRange(QStringLiteral("blank"), 2, 2, w, p, e).Ok());
    EXPECT_EQ(w, QStringList{QStringLiteral("b")});
    table.clear();
    store.ListVocabularies();
    store.SearchWords(QStringLiteral("b"), true, table);
    EXPECT_EQ(table.size(), 1);
}

// The search deciphers only the first blocks of a line unless its "[" lies further; words of
// seven characters end just inside them, longer ones past them.
TEST_F(VocabularyStoreTest, SearchFindsWordsOfEveryLengthWithTheirFields) {
    const QString letters = QStringLiteral("银行abcdefghijklmnopqrstuvwxyz");
    EntryTable rows;
    // Each character takes four digits of plaintext, so the "[" comes at offset 28 after a word of
    // seven characters and at 32 after one of eight. The lengths up to 24 cover words on both
    // sides of that limit.
    for (int length = 1; length <= 24; ++length)
        rows.append(Row(letters.left(length), QStringLiteral("pin %1").arg(length),
                        QStringLiteral("explanation %1 银").arg(length)));
    Save(QStringLiteral("lengths"), rows);
    VocabularyStore store = Store();
    for (int length = 1; length <= 24; ++length) {
        EntryTable table;
        // Every word is the beginning of all longer ones, so only an exact search can give a
        // single hit. The fields checked next show that the rest of the line is deciphered in full
        // once the word matches.
        store.SearchWords(letters.left(length), true, table);
        ASSERT_EQ(table.size(), 1) << length;
        EXPECT_EQ(table[0].Pinyin, QStringLiteral("pin %1").arg(length));
        EXPECT_EQ(table[0].Explanation, QStringLiteral("explanation %1 银").arg(length));
    }
    EntryTable table;
    // The longest word saved has 24 characters and ends in "v", so no word contains these letters.
    store.SearchWords(QStringLiteral("xyz"), false, table);
    EXPECT_EQ(table.size(), 0);
    store.SearchWords(QStringLiteral("st"), false, table);
    // "t" is the 22nd character, so only the lengths 22, 23 and 24 contain "st". The match may lie
    // anywhere in the word, not just at its start.
    EXPECT_EQ(table.size(), 3) << "the words of 22 to 24 characters";
    table.clear();
    store.SearchWords(QStringLiteral("explanation"), false, table);
    EXPECT_EQ(table.size(), 0) << "words only";
}

// Lines in another form than this program writes (lower-case digits, no line breaks in the
// base64) are still searched; a cut line still ends the search with its error.
TEST_F(VocabularyStoreTest, SearchReadsLenientLinesAndFailsOnCutOnes) {
    // The sixty letters of pinyin make the line long enough for its base64 to be broken; the
    // ASSERT below makes sure of it, since otherwise removing the breaks would change nothing.
    const QString plain = VocabularyStore::EncodeField(QStringLiteral("长城")) +
                          QStringLiteral("[") + VocabularyStore::EncodeField(QString(60, u'p')) +
                          QStringLiteral("]");
    const QString line = EncipherText(plain, TestProgramFolder::Key(), 128);
    ASSERT_TRUE(line.contains(QStringLiteral("0D0A")));
    QString unbroken = line;
    unbroken.remove(QStringLiteral("0D0A"));
    // Lower-case digits are accepted in the enciphered line, although DecodeField counts them as
    // zeros in the plaintext of a field. The second line ends the file without a break.
    folder.Write(QStringLiteral("data/lenient.qvl"),
                 Utf16(line.toLower() + QStringLiteral("\r\n") + unbroken));
    VocabularyStore store = Store();
    EntryTable table;
    store.SearchWords(QStringLiteral("长城"), true, table);
    ASSERT_EQ(table.size(), 2);
    EXPECT_EQ(table[1].Pinyin, QString(60, u'p'));

    // The file keeps its name, so the store's listing still covers it and need not be renewed.
    // Eight digits are four characters of the base64, and the loss makes the search fail even
    // though it looks for another word.
    folder.Write(QStringLiteral("data/lenient.qvl"), Utf16(line.chopped(8)));
    table.clear();
    EXPECT_THROW(store.SearchWords(QStringLiteral("x"), false, table), std::runtime_error);
}

// Files larger than one read, with every kind of line break and no final one.
TEST_F(VocabularyStoreTest, LargeFilesReadTheSameInChunks) {
    VocabularyStore store = Store();
    QByteArray bytes("\xFF\xFE", 2);
    QStringList expected;
    const QString breaks[] = {QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\n")};
    for (int i = 0; i < 900; ++i) {
        const QString word = QStringLiteral("w%1").arg(i);
        expected.append(word);
        // Takes the mark off the front and, on the next line, the CR LF off the end (two units,
        // four bytes), so that the loop can put its own kind of break there. The explanations run
        // from 0 to 120 characters, which varies the line lengths and so where the breaks fall.
        const QByteArray line = store.FileBytes({Row(word, {}, QString(i % 7 * 20, u'x'))}).mid(2);
        bytes += line.chopped(4);
        if (i < 899)
            bytes += Utf16(breaks[i % 3]);
    }
    // Guards the purpose of the test: if the lines ever became shorter, the file might fit into
    // fewer reads and the test would pass without showing anything.
    ASSERT_GT(bytes.size(), 2 * 256 * 1024);
    folder.Write(QStringLiteral("data/large.qvl"), bytes);
    QStringList w, p, e;
    EXPECT_TRUE(store.LoadWordLists(QStringLiteral("large"), w, p, e).Ok());
    EXPECT_EQ(w, expected);
    // Entry numbers start at 1 and the words at w0, so entry 898 is w897. The range ends with the
    // file at entry 900.
    EXPECT_TRUE(store.LoadWordRange(QStringLiteral("large"), 898, 1000, w, p, e).Ok());
    EXPECT_EQ(
        w, (QStringList{QStringLiteral("w897"), QStringLiteral("w898"), QStringLiteral("w899")}));
    store.ListVocabularies();
    EntryTable table;
    store.SearchWords(QStringLiteral("w89"), false, table);
    // The hits are w89 itself and w890 to w899.
    EXPECT_EQ(table.size(), 11);
}

TEST_F(VocabularyStoreTest, RangeLoadReadsNothingAfterItsLastLine) {
    VocabularyStore store = Store();
    const QByteArray good =
        store.FileBytes({Row(QStringLiteral("a"), {}, {}), Row(QStringLiteral("b"), {}, {})});
    // The last line would make a load fail, so it reveals whether a load goes beyond the range
    // asked for: 1 to 2 succeeds, while 2 to 3 reaches it and reports the damage.
    folder.Write(QStringLiteral("data/tail.qvl"), good + Utf16(QStringLiteral("not hex at all")));
    QStringList w, p, e;
    EXPECT_TRUE(store.LoadWordRange(QStringLiteral("tail"), 1, 2, w, p, e).Ok());
    EXPECT_EQ(w, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(store.LoadWordRange(QStringLiteral("tail"), 2, 3, w, p, e).Status,
              LoadStatus::Damaged);
    EXPECT_FALSE(store.Busy);
}

TEST_F(VocabularyStoreTest, BlankFolderMeansDataBelowTheCurrentDirectory) {
    // Has to come before the store is created, because the blank folder is resolved against the
    // current directory. A name of blanks only counts as blank.
    QDir::setCurrent(folder.Path());
    const VocabularyStore store(QStringLiteral("  "), TestProgramFolder::Key());
    EXPECT_EQ(QDir(store.DataFolder).canonicalPath(), QDir(folder.DataFolder()).canonicalPath());
}

// An installed copy reads the shipped vocabularies from their own folder beside the user's: both
// are listed, the user's copy of a name wins, and the search reaches both.
TEST_F(VocabularyStoreTest, ShippedFolderIsListedAndTheUsersOwnCopyWins) {
    QTemporaryDir shipped;
    // Used only to write files by path, which works outside its own data folder too.
    VocabularyStore writer = Store();
    ASSERT_TRUE(writer
                    .SaveEntryTable(shipped.filePath(QStringLiteral("HSK.qvl")),
                                    {Row(QStringLiteral("银行"), QStringLiteral("yín háng"),
                                         QStringLiteral("bank"))})
                    .Ok);
    ASSERT_TRUE(writer
                    .SaveEntryTable(shipped.filePath(QStringLiteral("Mine.qvl")),
                                    {Row(QStringLiteral("爱"), QStringLiteral("ài"),
                                         QStringLiteral("shipped"))})
                    .Ok);
    Save(QStringLiteral("Mine"),
         {Row(QStringLiteral("爱"), QStringLiteral("ài"), QStringLiteral("my own"))});
    VocabularyStore store = Store();
    store.SetShippedFolder(shipped.path());
    // Setting the shipped folder renews the listing at once, without a call of ListVocabularies.
    // The name present in both folders appears only once.
    EXPECT_EQ(store.VocabularyNames, QStringList({QStringLiteral("HSK"), QStringLiteral("Mine")}));
    EXPECT_EQ(store.PathOf(QStringLiteral("HSK")), shipped.filePath(QStringLiteral("HSK.qvl")));
    EXPECT_EQ(store.PathOf(QStringLiteral("Mine")), Vocab(QStringLiteral("Mine")));
    // A name found in neither folder resolves to the user's folder, so a new vocabulary is placed
    // there and not among the shipped ones.
    EXPECT_EQ(store.PathOf(QStringLiteral("New")), Vocab(QStringLiteral("New")));
    QStringList words, pinyins, explanations;
    ASSERT_TRUE(store.LoadWordLists(QStringLiteral("Mine"), words, pinyins, explanations).Ok());
    EXPECT_EQ(explanations, QStringList{QStringLiteral("my own")});
    EntryTable table;
    store.SearchWords(QStringLiteral("银"), false, table);
    ASSERT_EQ(table.size(), 1);
    // A hit carries the bare name of its vocabulary, whichever folder it came from; PathOf turns
    // that name back into a path.
    EXPECT_EQ(table[0].Vocabulary, QStringLiteral("HSK"));
}

} // namespace
