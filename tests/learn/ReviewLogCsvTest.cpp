// SPDX-License-Identifier: GPL-3.0-or-later
// The review log as CSV: a round trip between two machines, a flashcard program's revlog,
// and bad files that import nothing.
#include "ReviewLogCsv.h"
#include "LearnFixture.h"
#include "ReviewLogImporter.h"
#include "WaitFor.h"

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 T0 = 1'704'067'200'000;
constexpr qint64 Day = FsrsScheduler::DayMs;

class ReviewLogCsvTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
    void WriteFile(const QString& name, const QByteArray& bytes) const {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

TEST_F(ReviewLogCsvTest, ARoundTripGivesTheSameLogAndCards) {
    auto home = OpenOrFail(Path(u"home.sqlite"_s));
    ASSERT_TRUE(home);
    const QString words[] = {u"你好"_s, u"a,b"_s, u"say \"hi\""_s, u"two\nlines"_s};
    for (int day = 0; day < 12; ++day) {
        for (int i = 0; i < 4; ++i) {
            ASSERT_FALSE(home->Answer(i % 2 ? u"HSK 1"_s : u"Mine, too"_s, words[i],
                                      1 + (day + i) % 4, T0 + day * Day + i * 1000)
                             .Error);
        }
    }
    ASSERT_FALSE(ExportReviewLog(*home, Path(u"log.csv"_s)));
    const QByteArray csv = FileBytes(Path(u"log.csv"_s));
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBFvocabulary,word,rating,reviewed_at\r\n"));

    auto away = OpenOrFail(Path(u"away.sqlite"_s));
    ASSERT_TRUE(away);
    const CsvImportResult imported = ImportReviewLog(*away, Path(u"log.csv"_s), QString());
    ASSERT_FALSE(imported.Error) << imported.Error.Detail.toStdString();
    EXPECT_EQ(imported.Added, 48);
    EXPECT_EQ(away->ReviewLog(), home->ReviewLog());
    for (const QString& vocabulary : {u"HSK 1"_s, u"Mine, too"_s}) {
        auto sorted = [](std::vector<std::pair<QString, FsrsCard>> cards) {
            std::sort(cards.begin(), cards.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            return cards;
        };
        EXPECT_EQ(sorted(away->Cards(vocabulary)), sorted(home->Cards(vocabulary)));
    }
    // The same file again adds nothing.
    EXPECT_EQ(ImportReviewLog(*away, Path(u"log.csv"_s), QString()).Added, 0);
    EXPECT_EQ(away->ReviewLog().size(), 48u);
}

TEST_F(ReviewLogCsvTest, AFlashcardRevlogIsReplayedIntoCards) {
    // A revlog exported with the note's first field as "word"; type 4 and ease 0 rows are
    // manual changes and no answers.
    WriteFile(u"revlog.csv"_s,
              "id,cid,usn,ease,ivl,lastIvl,factor,time,type,word\n"
              "1704067200000,11,0,3,-600,0,0,5000,0,\xE4\xBD\xA0\xE5\xA5\xBD\n"
              "1704067800000,11,0,3,2,-600,2500,4000,0,\xE4\xBD\xA0\xE5\xA5\xBD\n"
              "1704100000000,12,0,4,8,0,2500,3000,0,\xE8\xB0\xA2\xE8\xB0\xA2\n"
              "1704200000000,12,0,0,30,8,2500,0,4,\xE8\xB0\xA2\xE8\xB0\xA2\n"
              "1704240600000,11,0,1,-600,2,2300,9000,1,\xE4\xBD\xA0\xE5\xA5\xBD\n");
    auto store = OpenOrFail(Path(u"p.sqlite"_s));
    ASSERT_TRUE(store);
    // A previous answer in the store is merged in time order with the imported ones.
    ASSERT_FALSE(store->Answer(u"HSK 1"_s, u"你好"_s, 2, 1704100000000).Error);
    const CsvImportResult imported = ImportReviewLog(*store, Path(u"revlog.csv"_s), u"HSK 1"_s);
    ASSERT_FALSE(imported.Error) << imported.Error.Detail.toStdString();
    EXPECT_EQ(imported.Added, 4);
    EXPECT_EQ(imported.Read.Skipped, 1);

    const FsrsScheduler s;
    FsrsCard nihao = s.Review({}, ReviewRating::Good, 1704067200000);
    nihao = s.Review(nihao, ReviewRating::Good, 1704067800000);
    nihao = s.Review(nihao, ReviewRating::Hard, 1704100000000);
    nihao = s.Review(nihao, ReviewRating::Again, 1704240600000);
    EXPECT_EQ(store->Card(u"HSK 1"_s, u"你好"_s), nihao);
    EXPECT_EQ(store->Card(u"HSK 1"_s, u"谢谢"_s), s.Review({}, ReviewRating::Easy, 1704100000000));
    // The log knows each answer's state before it, for the true retention.
    const ProgressStats stats = store->Stats(1704240600000); // now: the last answer
    EXPECT_EQ(stats.RetentionReviews, 2); // the Hard and the Again to a card in Review
    EXPECT_EQ(stats.RetentionPassed, 1);
}

TEST_F(ReviewLogCsvTest, ABadFileImportsNothing) {
    const struct {
        const char* name;
        QByteArray csv;
        int line;
        QString error;
    } cases[] = {
        {"empty", "", 1, u"header"_s},
        {"no word column", "vocabulary,rating,reviewed_at\r\nv,3,1\r\n", 1, u"word"_s},
        {"revlog without ease", "id,cid,word\r\n1,2,w\r\n", 1, u"ease"_s},
        {"rating out of range",
         "vocabulary,word,rating,reviewed_at\r\nv,a,3,1704067200000\r\nv,b,5,1704067200000\r\n", 3,
         u"5"_s},
        {"time not a number", "vocabulary,word,rating,reviewed_at\r\nv,a,3,soon\r\n", 2, u"soon"_s},
        {"empty word", "vocabulary,word,rating,reviewed_at\r\nv,,3,1704067200000\r\n", 2,
         u"word"_s},
        {"open quote", "vocabulary,word,rating,reviewed_at\r\nv,\"a,3,1\r\n", 2, u"\""_s},
    };
    auto store = OpenOrFail(Path(u"p.sqlite"_s));
    ASSERT_TRUE(store);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CsvReadResult read = ReviewLogFromCsv(c.csv, QString());
        EXPECT_FALSE(read.Ok());
        EXPECT_EQ(read.ErrorLine, c.line);
        EXPECT_EQ(read.Error, c.error);
        EXPECT_TRUE(read.Entries.empty());
        WriteFile(u"bad.csv"_s, c.csv);
        EXPECT_EQ(ImportReviewLog(*store, Path(u"bad.csv"_s), QString()).Error.Kind,
                  ProgressError::Code::BadInput);
    }
    EXPECT_TRUE(store->ReviewLog().empty());
    // Without a vocabulary column or a default one, the answers belong nowhere.
    EXPECT_EQ(ReviewLogFromCsv("id,ease,word\n1,3,w\n", QString()).Error, u"vocabulary"_s);
    EXPECT_EQ(ImportReviewLog(*store, Path(u"missing.csv"_s), u"v"_s).Error.Kind,
              ProgressError::Code::Failed);
}

// Times outside reason refuse the import with their line: before 2006, more than a day after
// now (the year 3000, the largest 64-bit number); so does a word rated twice in one
// millisecond with two ratings.
TEST_F(ReviewLogCsvTest, TimesOutOfReasonAndConflictsRefuseTheImport) {
    const QByteArray head = "vocabulary,word,rating,reviewed_at\n";
    const QByteArray fine = "v,a,3,1704067200000\n";
    const struct {
        const char* name;
        QByteArray line;
        CsvReadResult::Fault fault;
    } cases[] = {
        {"the largest 64-bit time", "v,b,3,9223372036854775807\n", CsvReadResult::Fault::TimeRange},
        {"the year 3000", "v,b,3,32503680000000\n", CsvReadResult::Fault::TimeRange},
        {"1999", "v,b,3,915148800000\n", CsvReadResult::Fault::TimeRange},
        {"a day and a second from now", "v,b,3,1704153601000\n", CsvReadResult::Fault::TimeRange},
        {"negative", "v,b,3,-1\n", CsvReadResult::Fault::TimeRange},
        {"another rating at the same millisecond", "v,a,4,1704067200000\n",
         CsvReadResult::Fault::Conflict},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CsvReadResult read = ReviewLogFromCsv(head + fine + c.line, QString(), T0);
        EXPECT_EQ(read.Kind, c.fault);
        EXPECT_EQ(read.ErrorLine, 3);
        EXPECT_TRUE(read.Entries.empty());
    }
    // Within the day ahead, and the same answer twice, are taken.
    EXPECT_TRUE(ReviewLogFromCsv(head + fine + fine + "v,b,3,1704153500000\n", QString(), T0).Ok());

    // A mark U+FEFF before a word is dropped with the blanks around it, as the database drops
    // it: the word reads back the same after an export.
    const CsvReadResult marked =
        ReviewLogFromCsv(head + "v,\"\xEF\xBB\xBF\r x\",3,1704067200000\n", QString(), T0);
    ASSERT_EQ(marked.Entries.size(), 1u);
    EXPECT_EQ(marked.Entries[0].Word, u"x"_s);

    // An answer the log holds with another rating is not taken, and is counted.
    auto store = OpenOrFail(Path(u"p.sqlite"_s));
    ASSERT_TRUE(store);
    ASSERT_FALSE(store->Answer(u"v"_s, u"a"_s, 1, T0).Error);
    WriteFile(u"conflict.csv"_s, head + fine + "v,c,2,1704067200000\n");
    ReviewImportControl control;
    const CsvImportResult imported =
        ImportReviewLog(*store, Path(u"conflict.csv"_s), QString(), &control);
    EXPECT_EQ(imported.Added, 1);
    EXPECT_EQ(imported.Conflicts, 1);
    EXPECT_EQ(store->Card(u"v"_s, u"a"_s)->Reps, 1);
}

// The scheduler saturates where a time or an interval is added: no overflow, the due time
// never wraps into the past.
TEST(FsrsLimits, TimesAtTheEndsOfTheRangeDoNotOverflow) {
    const FsrsScheduler s;
    const qint64 ends[] = {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(),
                           0};
    for (const qint64 at : ends) {
        FsrsCard card;
        for (const ReviewRating r :
             {ReviewRating::Good, ReviewRating::Easy, ReviewRating::Again, ReviewRating::Good}) {
            card = s.Review(card, r, at);
            EXPECT_GE(card.Due, at);
        }
        FsrsCard far = card;
        far.LastReview = at > 0 ? -at : std::numeric_limits<qint64>::max();
        far.State = CardState::Review;
        EXPECT_GE(s.Review(far, ReviewRating::Good, at).Due, at);
    }
    // A card from a damaged file on a step before the first.
    FsrsCard before;
    before.State = CardState::Learning;
    before.Step = -100000000;
    for (const ReviewRating r : {ReviewRating::Hard, ReviewRating::Good, ReviewRating::Again})
        EXPECT_GE(s.Review(before, r, T0).Step, 0);
    FsrsCard nan;
    nan.State = CardState::Review;
    nan.Stability = std::numeric_limits<double>::quiet_NaN();
    EXPECT_GT(s.Review(nan, ReviewRating::Good, T0).Due, T0);
}

// The import on its worker: progress, the result, and a Cancel that returns at once and adds
// nothing (the worker rolls its transaction back).
TEST_F(ReviewLogCsvTest, TheImportRunsOnAWorkerWithProgressAndCancel) {
    QByteArray csv = "vocabulary,word,rating,reviewed_at\n";
    for (int i = 0; i < 50000; ++i)
        csv += "v,w" + QByteArray::number(i % 500) + ",3," + QByteArray::number(T0 + i) + "\n";
    WriteFile(u"big.csv"_s, csv);
    const QString store = Path(u"p.sqlite"_s);
    ASSERT_TRUE(OpenOrFail(store));

    ReviewLogImporter importer;
    int progress = 0, finished = 0;
    CsvImportResult result;
    QObject::connect(&importer, &ReviewLogImporter::Progress, [&] { ++progress; });
    QObject::connect(&importer, &ReviewLogImporter::Finished, [&](const CsvImportResult& r) {
        ++finished;
        result = r;
    });
    importer.Start(store, Path(u"big.csv"_s), QString());
    importer.Cancel();
    EXPECT_FALSE(importer.Running());
    importer.Start(store, Path(u"big.csv"_s), QString());
    ASSERT_TRUE(WaitFor([&] { return finished > 0; }, 60000));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(result.Added, 50000);
    EXPECT_GT(progress, 0);
    EXPECT_EQ(OpenOrFail(store)->ReviewLog().size(), 50000u); // none twice, none from the first
}

} // namespace
