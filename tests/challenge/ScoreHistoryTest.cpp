// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the score file and the history: records, rows, their order, the chart's series and
// Reset.
#include "ScoreHistory.h"
#include "ChallengeFixture.h"

using namespace challengetest;

namespace {

// The UTF-8 byte order mark. A score file without records consists of these three bytes and is not
// zero bytes long.
const QByteArray Bom("\xEF\xBB\xBF");

// Without a time zone Qt takes the values as local time, so the times read from score lines must
// be local too for the chart's points to compare equal.
QDateTime At(int year, int month, int day, int hour, int minute, int second) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

TEST(ScoreRecord, FieldsAndTimeStamp) {
    EXPECT_EQ(ScoreRecordLine(u"LingtideLevel1"_s, 10, 0, At(2024, 3, 5, 7, 8, 9)),
              u"LingtideLevel1#10#0#2024-03-05@07:08:09"_s);
    EXPECT_EQ(ScoreRecordLine(u"My words"_s, 100, 100, At(2025, 12, 31, 23, 59, 58)),
              u"My words#100#100#2025-12-31@23:59:58"_s);
    // The year is padded to four digits like the other parts of the time, so 987 becomes 0987.
    EXPECT_EQ(ScoreRecordLine(u"Old"_s, 25, 52, At(987, 1, 2, 0, 0, 0)),
              u"Old#25#52#0987-01-02@00:00:00"_s);
}

TEST(ScoreRows, ParseLines) {
    const struct {
        const char* line;
        ScoreRow row;
    } cases[] = {
        {"LingtideLevel1#10#90#2024-03-05@07:08:09",
         {u"LingtideLevel1"_s, u"10"_s, u"90"_s, u"2024-03-05 07:08:09"_s}},
        {"My own words#25#52#2024-03-05@07:08:09",
         {u"My own words"_s, u"25"_s, u"52"_s, u"2024-03-05 07:08:09"_s}},
        {"C# terms#10#40#2024-03-05@07:08:09",
         {u"C# terms"_s, u"10"_s, u"40"_s, u"2024-03-05 07:08:09"_s}},
        {"Short#10", {u"Short"_s, u"10"_s, {}, {}}},
        {"a#b#c#d@e@f", {u"a"_s, u"b"_s, u"c"_s, u"d e f"_s}},
    };
    // A name may itself hold '#', so the last three fields are split off from the right: "C#
    // terms#10#40#..." gives the name "C# terms". A line with fewer fields fills the row from the
    // left and leaves the rest empty, as "Short#10" does. Each '@' in the time becomes a space.
    for (const auto& k : cases)
        EXPECT_EQ(ParseScoreLine(QString::fromUtf8(k.line)), k.row) << k.line;

    // Mixes CRLF and LF ends. The lone byte FF is not valid UTF-8 and costs just its own line: the
    // row of C after it is still read.
    const QList<ScoreRow> rows =
        ParseScoreFile(Bom + "A#10#1#x\r\n\r\n  \r\nB#10#2#y\n\xFF#\nC#1#2#z");
    ASSERT_EQ(rows.size(), 3) << "blank lines and lines that are not text give no row";
    EXPECT_EQ(rows[1].Vocabulary, u"B"_s);
}

TEST(ScoreRows, SortedByScoreAsANumberHighestFirst) {
    QList<ScoreRow> rows;
    // The score doubles as the vocabulary name, so the order can be read off the names afterwards.
    // As text "90" would come before "100"; as numbers it comes after, and " 95 " counts in spite
    // of its spaces.
    for (const char* score : {"8", "100", "abc", "90", "", " 95 ", "90", "-3", "12x"})
        rows.append({QString::fromLatin1(score), u"10"_s, QString::fromLatin1(score), {}});
    // Tells the second 90 from the first, to show that equal scores keep their order. The scores
    // that are not numbers go last and keep their order too: "abc", the empty one, "12x".
    rows[6].Vocabulary = u"90 second"_s;
    SortByScore(rows);
    QStringList order;
    for (const ScoreRow& row : rows)
        order << row.Vocabulary;
    EXPECT_EQ(order, (QStringList{u"100"_s, u" 95 "_s, u"90"_s, u"90 second"_s, u"8"_s, u"-3"_s,
                                  u"abc"_s, QString(), u"12x"_s}));
}

TEST(ScoreRows, ChartSeriesPerVocabularyAndWordNumberOverTime) {
    const QList<ScoreRow> rows = ParseScoreFile(EncodeLines({
        u"b#10#70#2024-03-02@10:00:00"_s,
        u"A#10#50#2024-03-03@10:00:00"_s,
        u"b#10#60#2024-03-01@10:00:00"_s,
        u"A#25#40#2024-03-01@09:00:00"_s,
        u"A#10#30#2024-03-01@10:00:00"_s,
        u"A#10#oops#2024-03-04@10:00:00"_s,
        u"A#10#80#yesterday"_s,
        u"A#many#80#2024-03-04@10:00:00"_s,
    }));
    // Three of the eight rows have a score, a time or a word number that can't be read and give no
    // point. The other five fall into A with 10, A with 25 and b with 10, and the points of a
    // series run from old to new although the file has them the other way round.
    const QList<ScoreSeries> series = ScoreSeriesOf(rows);
    ASSERT_EQ(series.size(), 3);
    EXPECT_EQ(series[0],
              (ScoreSeries{
                  u"A"_s, 10, {{At(2024, 3, 1, 10, 0, 0), 30}, {At(2024, 3, 3, 10, 0, 0), 50}}}));
    EXPECT_EQ(series[1], (ScoreSeries{u"A"_s, 25, {{At(2024, 3, 1, 9, 0, 0), 40}}}));
    EXPECT_EQ(series[2],
              (ScoreSeries{
                  u"b"_s, 10, {{At(2024, 3, 1, 10, 0, 0), 60}, {At(2024, 3, 2, 10, 0, 0), 70}}}));
    EXPECT_TRUE(ScoreSeriesOf({}).isEmpty());
}

class ScoreFileTest : public DataFolderTest {};

TEST_F(ScoreFileTest, RecordsAreAddedSortedAndOnce) {
    Write(u"score.hst"_s,
          EncodeLines({u"b#10#50#2024-01-01@00:00:00"_s, u"HSK#10#80#2024-01-01@00:00:00"_s,
                       u"A#10#70#2024-01-01@00:00:00"_s}));
    // Differs from a line already in the file just by case, so it counts as the same record: the
    // call succeeds, adds nothing, and the line keeps its old spelling.
    const QString record = u"hsk#10#80#2024-01-01@00:00:00"_s;
    ASSERT_TRUE(AddScoreRecord(Folder(), u"c#25#52#2024-01-02@00:00:00"_s).Ok);
    ASSERT_TRUE(AddScoreRecord(Folder(), record).Ok);
    // The whole file is sorted, not just the new line put in, and case is ignored: HSK comes after
    // b and c, where plain character order would put it before them.
    EXPECT_EQ(Read(u"score.hst"_s),
              EncodeLines({u"A#10#70#2024-01-01@00:00:00"_s, u"b#10#50#2024-01-01@00:00:00"_s,
                           u"c#25#52#2024-01-02@00:00:00"_s, u"HSK#10#80#2024-01-01@00:00:00"_s}));
}

TEST_F(ScoreFileTest, HistoryCreatesShowsAndResetsTheFile) {
    const ScoreHistory history(Folder());
    ASSERT_TRUE(history.EnsureFile().Ok);
    EXPECT_EQ(Read(u"score.hst"_s), Bom);
    ScoreHistoryRead read = history.Load();
    EXPECT_TRUE(read.Ok);
    EXPECT_TRUE(read.Rows.isEmpty());

    Write(u"score.hst"_s,
          EncodeLines({u"A#10#8#2024-01-01@00:00:01"_s, u"B#10#100#2024-01-01@00:00:02"_s,
                       u"C#10#90#2024-01-01@00:00:03"_s}));
    // Called again on a file with records, EnsureFile must leave them alone; the rows read next
    // would be missing if it wrote the empty file anew.
    ASSERT_TRUE(history.EnsureFile().Ok);
    read = history.Load();
    ASSERT_EQ(read.Rows.size(), 3);
    EXPECT_EQ(read.Rows[0], (ScoreRow{u"B"_s, u"10"_s, u"100"_s, u"2024-01-01 00:00:02"_s}));
    EXPECT_EQ(read.Rows[1].Score, u"90"_s);
    EXPECT_EQ(read.Rows[2].Score, u"8"_s);

    ASSERT_TRUE(history.Reset().Ok);
    EXPECT_EQ(Read(u"score.hst"_s), Bom);
    EXPECT_TRUE(history.Load().Rows.isEmpty());
    // A record can be added straight after a Reset, without another EnsureFile.
    ASSERT_TRUE(AddScoreRecord(Folder(), u"D#10#50#2024-01-02@00:00:00"_s).Ok);
    EXPECT_EQ(Read(u"score.hst"_s), EncodeLines({u"D#10#50#2024-01-02@00:00:00"_s}));

    // Reset of a missing file creates none.
    QFile::remove(Path(u"score.hst"_s));
    ASSERT_TRUE(history.Reset().Ok);
    EXPECT_FALSE(Exists(u"score.hst"_s));
}

TEST_F(ScoreFileTest, FailuresAreReportedAndKeepTheOldFile) {
    const QByteArray old = EncodeLines({u"A#10#8#2024-01-01@00:00:01"_s});
    Write(u"score.hst"_s, old);
    // The failing writer goes in with the folder, so the history fails at writing while the file
    // on disk stays readable for the comparison.
    const ScoreHistory failing(Folder(FailingWriter{u".hst"_s}));
    const FileOutcome reset = failing.Reset();
    EXPECT_FALSE(reset.Ok);
    EXPECT_TRUE(reset.Error.contains(u"score.hst"_s)) << reset.Error.toStdString();
    EXPECT_EQ(Read(u"score.hst"_s), old);
    EXPECT_FALSE(AddScoreRecord(Folder(FailingWriter{u".hst"_s}), u"B#10#1#x"_s).Ok);
    EXPECT_EQ(Read(u"score.hst"_s), old);

    QFile::remove(Path(u"score.hst"_s));
    // With a folder in the file's place the read itself fails. Load reports that through Ok and
    // Error, so it can be told from a history without rows, which is Ok.
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"score.hst"_s));
    const ScoreHistoryRead read = ScoreHistory(Folder()).Load();
    EXPECT_FALSE(read.Ok);
    EXPECT_TRUE(read.Error.contains(u"score.hst"_s)) << read.Error.toStdString();
}

} // namespace
