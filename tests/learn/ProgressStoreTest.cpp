// SPDX-License-Identifier: GPL-3.0-or-later
// The progress database: answers and the cards they lead to, what a damaged, foreign,
// read-only or locked file gives, the figures of the progress window, and a kill at any
// moment during the answers.
#include "LearnFixture.h"
#include "ProgressFixture.h"

#include <QDir>
#include <QProcess>

#include <random>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 T0 = 1'704'067'200'000; // 2024-01-01 00:00 UTC
constexpr qint64 Minute = FsrsScheduler::MinuteMs;
constexpr qint64 Hour = 60 * Minute;
constexpr qint64 Day = FsrsScheduler::DayMs;

class ProgressStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(u"data/progress.sqlite"_s);
};

TEST_F(ProgressStoreTest, RecordsEachAnswerAndTheCardItLeadsTo) {
    const FsrsScheduler scheduler;
    FsrsCard expected;
    {
        auto store = OpenOrFail(path); // the folder does not exist yet
        ASSERT_TRUE(store);
        const std::pair<int, qint64> answers[] = {
            {3, T0}, {3, T0 + 10 * Minute}, {1, T0 + 3 * Day}, {3, T0 + 3 * Day + 10 * Minute}};
        for (const auto& [rating, at] : answers) {
            expected = scheduler.Review(expected, static_cast<ReviewRating>(rating), at);
            const AnswerResult result = store->Answer(u"HSK 1"_s, u"你好"_s, rating, at);
            ASSERT_FALSE(result.Error) << result.Error.Detail.toStdString();
            EXPECT_EQ(result.Card, expected);
        }
        // Bad answers record nothing.
        EXPECT_EQ(store->Answer(u"HSK 1"_s, u"你好"_s, 0, T0 + 4 * Day).Error.Kind,
                  ProgressError::Code::BadInput);
        EXPECT_EQ(store->Answer(u"HSK 1"_s, u"你好"_s, 5, T0 + 4 * Day).Error.Kind,
                  ProgressError::Code::BadInput);
        EXPECT_EQ(store->Answer(u"HSK 1"_s, QString(), 3, T0 + 4 * Day).Error.Kind,
                  ProgressError::Code::BadInput);
        // Text that looks like SQL is stored as text.
        const QString odd = u"x'); DROP TABLE cards; --"_s;
        ASSERT_FALSE(store->Answer(odd, odd, 2, T0).Error);
        EXPECT_EQ(store->Card(odd, odd)->Reps, 1);
        EXPECT_EQ(store->Card(u"HSK 1"_s, u"再见"_s), FsrsCard{}); // never answered
    }
    // Reopened, everything is there, in WAL mode.
    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Card(u"HSK 1"_s, u"你好"_s), expected);
    const std::vector<ReviewEntry> log = store->ReviewLog();
    ASSERT_EQ(log.size(), 5u); // by time: the odd word at T0 comes second
    EXPECT_EQ(log[3], (ReviewEntry{u"HSK 1"_s, u"你好"_s, 1, T0 + 3 * Day}));
    RawConnection raw(path);
    EXPECT_EQ(raw.Value(u"PRAGMA journal_mode"_s).toString(), u"wal"_s);
    EXPECT_EQ(raw.Value(u"SELECT count(*) FROM cards"_s).toInt(), 2);
}

// An answer is stamped with its own time, also before a later one in the log (an imported
// answer of later today, a clock set back): it takes its place and the card is replayed.
TEST_F(ProgressStoreTest, AnAnswerIsStampedNowEvenBeforeALaterOne) {
    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    ASSERT_EQ(store->AddReviews({{u"v"_s, u"w"_s, 4, T0 + 20 * Hour}}), 1);
    const AnswerResult now = store->Answer(u"v"_s, u"w"_s, 1, T0);
    ASSERT_FALSE(now.Error);
    const FsrsScheduler s;
    const FsrsCard replayed =
        s.Review(s.Review({}, ReviewRating::Again, T0), ReviewRating::Easy, T0 + 20 * Hour);
    EXPECT_EQ(now.Card, replayed);
    EXPECT_EQ(store->ReviewLog().front().ReviewedAt, T0);
    // Two answers of one millisecond: the second a millisecond on.
    ASSERT_FALSE(store->Answer(u"v"_s, u"w"_s, 3, T0).Error);
    EXPECT_EQ(store->ReviewLog()[1].ReviewedAt, T0 + 1);
    EXPECT_EQ(store->ReviewLog().size(), 3u);
}

TEST_F(ProgressStoreTest, DamagedAndForeignFilesAreReportedAndLeftAlone) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A real progress database whose header was overwritten.
    const auto damagedHeader = [&] {
        { OpenOrFail(path)->Answer(u"v"_s, u"w"_s, 3, T0); }
        QFile file(path);
        file.open(QIODevice::ReadWrite);
        file.write(QByteArray(100, 'x'));
    };
    const auto foreign = [&](const QString& sql) {
        return [&, sql] {
            RawConnection raw(path);
            ASSERT_TRUE(raw.Exec(sql));
        };
    };
    const struct {
        const char* name;
        std::function<void()> make;
        ProgressError::Code expected;
    } cases[] = {
        {"text",
         [&] {
             QFile f(path);
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray(4096, 'a'));
         },
         ProgressError::Code::Damaged},
        {"damaged header", damagedHeader, ProgressError::Code::Damaged},
        {"another program's tables", foreign(u"CREATE TABLE notes (x)"_s),
         ProgressError::Code::Incompatible},
        {"a newer schema", foreign(u"PRAGMA user_version = 7"_s),
         ProgressError::Code::Incompatible},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        c.make();
        const QByteArray before = FileBytes(path);
        const ProgressOpenResult opened = ProgressStore::Open(path);
        EXPECT_FALSE(opened.Store);
        EXPECT_EQ(opened.Error.Kind, c.expected) << opened.Error.Detail.toStdString();
        EXPECT_EQ(FileBytes(path), before); // never recreated or rewritten
    }
    // A folder in the file's place.
    QFile::remove(path);
    QDir().mkpath(path);
    EXPECT_EQ(ProgressStore::Open(path).Error.Kind, ProgressError::Code::Failed);
}

// One damaged page in the middle of a real file: the schema still reads, the check at opening
// finds it, and nothing is written into the file.
TEST_F(ProgressStoreTest, ADamagedPageIsFoundAtOpeningAndNeverWritten) {
    {
        auto store = OpenOrFail(path);
        ASSERT_TRUE(store);
        for (int i = 0; i < 300; ++i) {
            ASSERT_FALSE(store->Answer(u"v"_s, u"word %1"_s.arg(i), 3, T0 + i).Error);
        }
    } // closed: the log is checkpointed into the file
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_GT(file.size(), 5 * 4096);
    file.seek(3 * 4096);
    file.write(QByteArray(4096, 'x'));
    file.close();
    const QByteArray before = FileBytes(path);

    const ProgressOpenResult opened = ProgressStore::Open(path);
    EXPECT_FALSE(opened.Store);
    EXPECT_EQ(opened.Error.Kind, ProgressError::Code::Damaged) << opened.Error.Detail.toStdString();
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_FALSE(QFileInfo::exists(path + u"-wal"_s));
}

// Opens the database in a child process, as an ordinary user when the tests run as root
// (who may write anything), and returns the error code it printed.
int OpenAsUser(const QString& path) {
    QProcess child;
    if (geteuid() == 0) {
        child.setChildProcessModifier([] {
            if (setgid(65534) != 0 || setuid(65534) != 0) {
                _exit(9);
            }
        });
    }
    child.start(QStringLiteral(PROGRESS_ANSWERER), {u"open"_s, path});
    if (!child.waitForFinished(10000) || child.exitCode() != 0) {
        return -1;
    }
    return child.readAllStandardOutput().trimmed().toInt();
}

TEST_F(ProgressStoreTest, AReadOnlyFileOrFolderIsReported) {
    { OpenOrFail(path)->Answer(u"v"_s, u"w"_s, 3, T0); }
    const QString folder = QFileInfo(path).absolutePath();
    const auto readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto enterable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    QFile::setPermissions(dir.path(), readable | enterable | QFile::WriteOwner);
    const QByteArray before = FileBytes(path);

    QFile::setPermissions(path, readable);
    EXPECT_EQ(OpenAsUser(path), static_cast<int>(ProgressError::Code::ReadOnly));
    QFile::setPermissions(folder, readable | enterable);
    QFile::setPermissions(path, readable | QFile::WriteOther | QFile::WriteOwner);
    EXPECT_EQ(OpenAsUser(path), static_cast<int>(ProgressError::Code::ReadOnly));
    QFile::setPermissions(folder, readable | enterable | QFile::WriteOwner);
    EXPECT_EQ(FileBytes(path), before);
}

TEST_F(ProgressStoreTest, ALockedDatabaseIsReportedAndUsableOnceReleased) {
    {
        // Another program writing a database that is not yet in WAL mode holds it whole.
        QDir().mkpath(QFileInfo(path).absolutePath());
        RawConnection other(path);
        ASSERT_TRUE(other.Exec(u"BEGIN EXCLUSIVE"_s));
        ASSERT_TRUE(other.Exec(u"PRAGMA user_version"_s));
        const ProgressOpenResult opened = ProgressStore::Open(path);
        EXPECT_FALSE(opened.Store);
        EXPECT_EQ(opened.Error.Kind, ProgressError::Code::Locked)
            << opened.Error.Detail.toStdString();
        other.Exec(u"ROLLBACK"_s);
    }
    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    ASSERT_FALSE(store->Answer(u"v"_s, u"w"_s, 3, T0).Error);
    {
        RawConnection other(path);
        ASSERT_TRUE(other.Exec(u"BEGIN IMMEDIATE"_s)); // another writer holds the lock
        const AnswerResult locked = store->Answer(u"v"_s, u"w"_s, 3, T0 + Minute);
        EXPECT_EQ(locked.Error.Kind, ProgressError::Code::Locked);
        ASSERT_TRUE(other.Exec(u"ROLLBACK"_s));
    }
    const AnswerResult after = store->Answer(u"v"_s, u"w"_s, 3, T0 + 2 * Minute);
    ASSERT_FALSE(after.Error);
    EXPECT_EQ(after.Card.Reps, 2); // the locked answer left nothing behind
    EXPECT_EQ(store->ReviewLog().size(), 2u);
}

// Every figure of the progress window on the fixture, its day boundaries those of the learner's
// time zone: 茶, half an hour into the local day, is new today; 大, ten minutes before it, is not.
TEST_F(ProgressStoreTest, TheFiguresOfTheProgressWindow) {
    const ScopedTimeZone zone(ProgressFixture::Zone);
    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    ASSERT_TRUE(ProgressFixture::Write(*store));
    ProgressError error;
    const ProgressStats stats = store->Stats(ProgressFixture::Now(), &error);
    ASSERT_FALSE(error) << error.Detail.toStdString();
    EXPECT_EQ(stats.DueNow, 5) << "白 大 茶 的 吧";
    EXPECT_EQ(stats.DueToday, 6) << "and 北京";
    EXPECT_EQ(stats.NewToday, 5) << "茶 的 饿 吧 北京";
    EXPECT_EQ(stats.ReviewsToday, 5);
    EXPECT_EQ(stats.Learned, 2) << "爱 饿";
    const std::vector<VocabularyProgress> perVocabulary{{u"HSK 1"_s, 6, 2}, {u"HSK 2"_s, 2, 0}};
    EXPECT_EQ(stats.PerVocabulary, perVocabulary);
    EXPECT_EQ(stats.RetentionReviews, 2) << "爱's Good and 白's Again";
    EXPECT_EQ(stats.RetentionPassed, 1);
    EXPECT_EQ(stats.TrueRetention, 0.5);
    std::vector<int> perDay(30, 0);
    perDay[29 - 12] = 2; // 20 February
    perDay[29 - 4] = 1;  // 28 February
    perDay[29 - 3] = 1;  // 1 March
    perDay[29 - 1] = 1;  // 3 March, 23:50
    perDay[29] = 5;
    EXPECT_EQ(stats.ReviewsPerDay, perDay);
    std::vector<int> forecast(30, 0);
    forecast[0] = 6;
    forecast[8] = 1; // 饿; 爱 falls due after the thirty days
    EXPECT_EQ(stats.DueForecast, forecast);
    // The chart's points of today are the figures of today.
    EXPECT_EQ(stats.DueForecast.front(), stats.DueToday);
    EXPECT_EQ(stats.ReviewsPerDay.back(), stats.ReviewsToday);
}

// A child process answers as fast as it can and is killed with SIGKILL after a random number
// of answers, a hundred times over: every answer it reported committed is in the database,
// at most one more (the one being written), and every card is what its log gives.
TEST_F(ProgressStoreTest, AKillDuringAnswersLosesAtMostTheAnswerBeingWritten) {
    { ASSERT_TRUE(OpenOrFail(path)); }
    std::mt19937 random(21);
    size_t rows = 0;
    for (int run = 0; run < 100; ++run) {
        SCOPED_TRACE(run);
        QProcess child;
        child.start(QStringLiteral(PROGRESS_ANSWERER),
                    {u"answer"_s, path, QString::number(T0 + run * 1000 * Day)});
        const auto wanted = static_cast<qsizetype>(1 + random() % 6);
        QByteArray out;
        while (out.count('\n') < wanted && child.waitForReadyRead(10000)) {
            out += child.readAllStandardOutput();
        }
        child.kill();
        ASSERT_TRUE(child.waitForFinished(10000));
        out += child.readAllStandardOutput();
        ASSERT_FALSE(out.contains("error")) << out.toStdString();
        const auto acknowledged = static_cast<size_t>(out.count('\n'));
        ASSERT_GE(acknowledged, static_cast<size_t>(wanted));

        auto store = OpenOrFail(path);
        ASSERT_TRUE(store);
        const size_t now = store->ReviewLog().size();
        EXPECT_GE(now, rows + acknowledged);
        EXPECT_LE(now, rows + acknowledged + 1);
        rows = now;
    }
    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    std::map<QString, FsrsCard> replayed;
    for (const ReviewEntry& e : store->ReviewLog()) {
        FsrsCard& card = replayed[e.Word];
        card = store->Scheduler().Review(card, static_cast<ReviewRating>(e.Rating), e.ReviewedAt);
    }
    for (const auto& [word, card] : store->Cards(u"kill"_s)) {
        EXPECT_EQ(card, replayed[word]) << word.toStdString();
    }
    RawConnection raw(path);
    EXPECT_EQ(raw.Value(u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
}

} // namespace
