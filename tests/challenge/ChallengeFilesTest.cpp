// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the challenge and score files' bytes, their case-blind order and their reading.
#include "ChallengeFixture.h"
#include "ScoreHistory.h"

#include <QFileInfo>

using namespace challengetest;

namespace {

// EncodeLines starts its output with this mark even for an empty list, and DecodeLines drops it
// only at the very beginning.
const QByteArray Bom("\xEF\xBB\xBF");

TEST(ChallengeFiles, DecodeLines) {
    // A line end closes a line and does not open another, so "d\r\n" yields no empty line at the
    // end. In "a\n\rb" the LF closes "a" and the CR closes an empty line, whereas CR LF counts as
    // one end.
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"byte-order mark skipped, CR LF ends lines", Bom + "a#b#c\r\nd\r\n", {u"a#b#c"_s, u"d"_s}},
        {"no byte-order mark", "a\r\nb", {u"a"_s, u"b"_s}},
        {"CR, LF and CR LF all end a line", "a\rb\nc\r\nd", {u"a"_s, u"b"_s, u"c"_s, u"d"_s}},
        {"blank lines inside are kept", "a\r\n\r\nb\r\n", {u"a"_s, QString(), u"b"_s}},
        {"LF CR is two line ends", "a\n\rb", {u"a"_s, QString(), u"b"_s}},
        {"only the byte-order mark", Bom, {}},
        {"empty", QByteArray(), {}},
        {"UTF-8 text",
         Bom + "\xE4\xBD\xA0\xE5\xA5\xBD#n\xC7\x90 h\xC7\x8Eo#hello\r\n",
         {u"你好#nǐ hǎo#hello"_s}},
        {"a mark in the middle is text", "a\r\n" + Bom + "b", {u"a"_s, u"\uFEFFb"_s}},
    };
    for (const auto& k : cases)
        EXPECT_EQ(DecodeLines(k.bytes), k.lines) << k.name;
}

TEST(ChallengeFiles, EncodeLinesEndsEveryLineWithCrLf) {
    EXPECT_EQ(EncodeLines({}), Bom);
    EXPECT_EQ(EncodeLines({u"你#nǐ#you"_s, QString(), u"b"_s}),
              Bom + "\xE4\xBD\xA0#n\xC7\x90#you\r\n\r\nb\r\n");
    const QStringList lines{u"a#b#c"_s, QString(), u"好/行#hǎo#good"_s};
    // The empty line in the middle must survive the round trip, as must the slash and the text
    // outside ASCII.
    EXPECT_EQ(DecodeLines(EncodeLines(lines)), lines);
}

TEST(ChallengeFiles, SortedIgnoringCase) {
    QStringList lines{u"b"_s, u"B"_s, u"a"_s, u"C"_s, u"你"_s, u"A"_s};
    // Equal but for case means equal here, and such lines keep the order they had: "b" came before
    // "B" and "a" before "A".
    SortIgnoringCase(lines);
    EXPECT_EQ(lines, (QStringList{u"a"_s, u"A"_s, u"b"_s, u"B"_s, u"C"_s, u"你"_s}));

    // Duplicates, also of another case, are dropped; the first one added stays.
    EXPECT_EQ(SortedUnique({u"b"_s, u"B"_s, u"a"_s, u"C"_s, u"b"_s, u"A"_s}),
              (QStringList{u"a"_s, u"b"_s, u"C"_s}));
    // AddSortedUnique expects a list already in this order and returns whether it inserted. "C" is
    // refused because "c" is there, and the old spelling stays.
    QStringList sorted{u"a"_s, u"c"_s};
    EXPECT_TRUE(AddSortedUnique(sorted, u"B"_s));
    EXPECT_FALSE(AddSortedUnique(sorted, u"C"_s));
    EXPECT_TRUE(AddSortedUnique(sorted, u"d"_s));
    EXPECT_EQ(sorted, (QStringList{u"a"_s, u"B"_s, u"c"_s, u"d"_s}));

    // Both "Ab" and "aB" match; the first index is returned.
    EXPECT_EQ(IndexIgnoringCase({u"x"_s, u"Ab"_s, u"aB"_s}, u"AB"_s), 1);
    EXPECT_EQ(IndexIgnoringCase({u"x"_s}, u"y"_s), -1);
}

TEST(ChallengeFiles, ParseChallengeLine) {
    // Only the first two "#" separate. Whatever follows the second belongs to the third part,
    // further "#" included, as in "the # key#". Parts that are missing come out empty.
    const struct {
        const char* line;
        ChallengeLine parsed;
    } cases[] = {
        {"好#hǎo#good", {u"好"_s, u"hǎo"_s, u"good"_s}},
        {"C#sharp#the # key#", {u"C"_s, u"sharp"_s, u"the # key#"_s}},
        {"##", {}},
        {"词", {u"词"_s, {}, {}}},
        {"词#cí", {u"词"_s, u"cí"_s, {}}},
        {"", {}},
    };
    for (const auto& k : cases)
        EXPECT_EQ(ParseChallengeLine(QString::fromUtf8(k.line)), k.parsed) << k.line;

    // A line that is not UTF-8 text is not read (a rewrite keeps its bytes).
    const QList<ChallengeLine> file = ParseChallengeFile(Bom + "a#b#c\r\n\r\n\xFF\xFE#x\nd#e#f\n");
    // Of four lines, the blank one keeps its place as an empty entry and the one that is not UTF-8
    // is dropped, so "d#e#f" ends up at index 2.
    ASSERT_EQ(file.size(), 3);
    EXPECT_EQ(file[0], (ChallengeLine{u"a"_s, u"b"_s, u"c"_s}));
    EXPECT_EQ(file[2].Pinyin, u"e"_s);
}

// Adds nothing to its base; the separate name groups the tests that work on files in a real
// folder.
class ChallengeFolderTest : public DataFolderTest {};

TEST_F(ChallengeFolderTest, PathsReadingAndWriting) {
    const ChallengeFolder folder = Folder();
    EXPECT_EQ(folder.ChallengePath(u"HSK 1"_s), Path(u"HSK 1.tst"_s));
    EXPECT_EQ(folder.ScorePath(), Path(u"score.hst"_s));

    const LinesRead missing = folder.Read(Path(u"none.tst"_s));
    // A file that does not exist is no error: Ok stays true and Exists tells the difference. A
    // path that exists but cannot be read gives the opposite pair, as the next test shows.
    EXPECT_FALSE(missing.Exists);
    EXPECT_TRUE(missing.Ok);

    QString error;
    ASSERT_TRUE(folder.Write(Path(u"a.tst"_s), {u"x#y#z"_s}, &error)) << error.toStdString();
    // The fixture's Read returns raw bytes, so the mark and the line end are visible here;
    // folder.Read below returns decoded lines.
    EXPECT_EQ(Read(u"a.tst"_s), Bom + "x#y#z\r\n");
    const LinesRead read = folder.Read(Path(u"a.tst"_s));
    EXPECT_TRUE(read.Exists && read.Ok);
    EXPECT_EQ(read.Lines, QStringList{u"x#y#z"_s});
}

TEST_F(ChallengeFolderTest, AFolderInThePlaceOfTheFileIsReportedNotOverwritten) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"b.tst"_s));
    const ChallengeFolder folder = Folder();

    const LinesRead read = folder.Read(Path(u"b.tst"_s));
    EXPECT_TRUE(read.Exists);
    EXPECT_FALSE(read.Ok);
    EXPECT_TRUE(read.Error.contains(u"b.tst"_s)) << read.Error.toStdString();

    QString error;
    EXPECT_FALSE(folder.Write(Path(u"b.tst"_s), {u"x"_s}, &error));
    EXPECT_TRUE(error.contains(u"b.tst"_s)) << error.toStdString();
    // The failed write must leave the folder standing, neither removed nor renamed to make room.
    EXPECT_TRUE(QFileInfo(Path(u"b.tst"_s)).isDir());
}

// Lines that are not text (invalid UTF-8, a NUL) are neither shown nor lost: every rewrite of
// the score file and of a challenge file writes their bytes back.
TEST_F(ChallengeFolderTest, LinesThatAreNotTextSurviveEveryRewriteByteForByte) {
    const QByteArray bad("\xC3(#\xFF#x", 6);
    const QByteArray nul("a\0b#p#e", 7);
    // Unreadable lines move behind the readable ones on a rewrite, in their old order. Their own
    // bytes stay, but each now ends with CR LF.
    const QByteArray kept = bad + "\r\n" + nul + "\r\n";
    const QString score = u"A#10#80#2024-01-01@00:00:00"_s;
    const struct {
        const char* name;
        QString file;
        QString line; // the one readable line before the rewrite
        // Called in the loop below, after the file for its row has been written. In the second row
        // Line(5) goes and Line(3) comes; the third shows that merely loading a challenge rewrites
        // its file.
        std::function<FileOutcome()> rewrite;
        QByteArray after;
    } cases[] = {
        {"a score added", u"score.hst"_s, score,
         [&] { return AddScoreRecord(Folder(), u"B#10#90#2024-01-02@00:00:00"_s); },
         EncodeLines({score, u"B#10#90#2024-01-02@00:00:00"_s}) + kept},
        {"answers recorded", u"HSK.tst"_s, Line(5),
         [&] { return UpdateChallengeFile(Folder(), u"HSK"_s, {Line(5)}, {Line(3)}); },
         EncodeLines({Line(3)}) + kept},
        {"a challenge loaded", u"HSK.tst"_s, Line(3),
         [&] {
             ChallengeLists lists;
             return LoadChallengeWords(Vocabulary(10), 5, Folder(), u"HSK"_s, lists, First());
         },
         EncodeLines({Line(3)}) + kept},
    };
    for (const auto& k : cases) {
        // One bad line stands before the readable one and one after it, the latter ending in a
        // bare LF, so both the move and the new line end show in the result.
        Write(k.file, "\xEF\xBB\xBF" + bad + "\r\n" + k.line.toUtf8() + "\r\n" + nul + "\n");
        const LinesRead read = Folder().Read(Path(k.file));
        EXPECT_EQ(read.Lines, QStringList{k.line}) << k.name;
        EXPECT_EQ(read.Unreadable, (QList<QByteArray>{bad, nul})) << k.name;
        ASSERT_TRUE(k.rewrite().Ok) << k.name;
        EXPECT_EQ(Read(k.file), k.after) << k.name;
    }
    // The score file was last written by the first row, so it still holds both unreadable lines.
    // ScoreHistory reports how many there are, not their bytes.
    EXPECT_EQ(ScoreHistory(Folder()).Load().Unreadable, 2);
}

} // namespace
