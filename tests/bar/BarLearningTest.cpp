// Tests of the bar's learning without widgets: the Learn order on a fake clock, the answers of
// the bar and of the challenge, and a progress file that cannot be used.
#include "BarCore.h"

#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "RecordingSpeech.h"
#include "VocabularyStore.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 Minute = FsrsScheduler::MinuteMs;

class Learning : public ::testing::Test {
protected:
    void SetUp() override {
        VocabularyStore store(folder.DataFolder(), TestProgramFolder::Key());
        EntryTable rows;
        for (const char* word : {"一", "二", "三", "四", "五"})
            rows.append(
                {QString::number(rows.size() + 1), QString::fromUtf8(word), u"yī"_s, u"one"_s, {}});
        ASSERT_TRUE(store.SaveEntryTable(store.PathOf(u"Five"_s), rows).Ok);
        speech.VoiceList = {{u"cmn"_s, u"Chinese (Mandarin)"_s, u"cmn"_s}};
        // Noon, so that minutes later are still the same local day.
        now = QDateTime(QDate(2026, 3, 4), QTime(12, 0)).toMSecsSinceEpoch();
    }

    BarCore& Make(const QByteArray& extra = {}) {
        folder.Write(u"data/config.ini"_s, "[Vocab]\r\nCipherKey=mibako19970425\r\n"
                                           "[Init]\r\nDbName=Five\r\n" +
                                               extra);
        context = std::make_unique<ProgramContext>(folder.Path());
        context->OpenConfigFile();
        context->OpenLanguageFile(u"en"_s);
        BarServices services;
        services.Speech = &speech;
        core = std::make_unique<BarCore>(*context, services);
        const auto note = [this](const QString& text, bool) { notices << text; };
        QObject::connect(&core->Play(), &BarPlay::Notice, core.get(), note);
        QObject::connect(&core->Learning(), &BarLearning::Notice, core.get(), note);
        QObject::connect(&core->Play(), &BarPlay::StepShown, core.get(),
                         [this](const StepResult& step) { shown << step.Lead; });
        core->Learning().SetClock([this] { return now; });
        core->Create();
        return *core;
    }

    // The word the next step shows.
    QString Step() {
        core->Play().Timer1Timer();
        return shown.isEmpty() ? QString() : shown.last();
    }

    std::vector<ReviewEntry> Log() { return core->Learning().Store()->ReviewLog(); }

    TestProgramFolder folder;
    std::unique_ptr<ProgramContext> context;
    RecordingSpeech speech;
    std::unique_ptr<BarCore> core;
    QStringList notices;
    QStringList shown;
    qint64 now = 0;
};

// Due words first, the most overdue first; then new words up to [Learn] NewPerDay; then the
// time of the next due word, once, and the vocabulary as before. A word only shown changes
// nothing.
TEST_F(Learning, LearnOrderFollowsTheCardsOnAFakeClock) {
    BarCore& bar = Make("[Learn]\r\nNewPerDay=3\r\n");
    ASSERT_TRUE(bar.Learning().HasStore()) << notices.join(u'\n').toStdString();
    BarLearning& learning = bar.Learning();
    // Steps come from the test only (an answer would otherwise step at once).
    bar.Play().PausePlay();
    // Earlier answers: 四 Again (due in 1 min), 二 Good (due in 10 min).
    ASSERT_TRUE(learning.Answer(u"Five"_s, u"四"_s, ReviewRating::Again, now));
    ASSERT_TRUE(learning.Answer(u"Five"_s, u"二"_s, ReviewRating::Good, now));
    bar.Play().SetRandom(true);
    learning.SetLearnMode(true);
    EXPECT_FALSE(bar.Play().Options().Random) << "Learn replaces Random order";

    now += 2 * Minute;
    EXPECT_EQ(Step(), u"四"_s) << "the one due word";
    EXPECT_EQ(Step(), u"四"_s) << "shown but not answered: it stays first";
    EXPECT_EQ(Log().size(), 2u);
    ASSERT_TRUE(learning.AnswerShown(ReviewRating::Good)); // 四 due at +12 min
    EXPECT_EQ(Step(), u"一"_s) << "then the first new word: two of three new words are used";
    ASSERT_TRUE(learning.AnswerShown(ReviewRating::Good)); // 一 due at +12 min
    ASSERT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();

    // Nothing due and no new word left today: said once, then the vocabulary plays on in order.
    const QString first = Step();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith(u"Nothing is due in this vocabulary until "_s))
        << notices[0].toStdString();
    QStringList inOrder{first, Step(), Step()};
    EXPECT_EQ(notices.size(), 1) << "told once";
    const QStringList words = bar.Play().Words();
    const qsizetype at = words.indexOf(first);
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(inOrder[i], words[(at + i) % words.size()]);

    // 二 fell due at +10 min, 四 and 一 at +12: the most overdue first, ties in vocabulary order.
    now += 11 * Minute;
    EXPECT_EQ(Step(), u"二"_s);
    ASSERT_TRUE(learning.AnswerShown(ReviewRating::Good));
    EXPECT_EQ(Step(), u"一"_s);
    EXPECT_EQ(notices.size(), 1);

    // The other modes are as before: Random takes over from Learn.
    bar.SetRandom(true);
    EXPECT_FALSE(learning.LearnMode());
}

// One answer on the bar is one row of the review log and the card it leads to; the same word
// is not rated twice by a second press before the next step.
TEST_F(Learning, AnsweringTheShownWordRecordsOneRowAndTheCard) {
    BarCore& bar = Make();
    EXPECT_FALSE(bar.Learning().AnswerShown(ReviewRating::Good)) << "nothing shown yet";
    bar.Play().PausePlay();
    const QString word = Step();
    ASSERT_TRUE(bar.Learning().AnswerShown(ReviewRating::Again));
    EXPECT_FALSE(bar.Learning().AnswerShown(ReviewRating::Good));
    const std::vector<ReviewEntry> log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], (ReviewEntry{u"Five"_s, word, 1, now}));
    const std::optional<FsrsCard> card = bar.Learning().Store()->Card(u"Five"_s, word);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->State, CardState::Learning);
    EXPECT_EQ(card->Due, now + Minute);
}

// The challenge's right answers are Good and its wrong ones Again, under the vocabulary the
// challenge asked from.
TEST_F(Learning, ChallengeAnswersBecomeRatings) {
    BarCore& bar = Make();
    bar.Lending().ChallengeAnswered(u"Other"_s, u"猫"_s, true);
    now += Minute;
    bar.Lending().ChallengeAnswered(u"Other"_s, u"狗"_s, false);
    const std::vector<ReviewEntry> log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], (ReviewEntry{u"Other"_s, u"猫"_s, 3, now - Minute}));
    EXPECT_EQ(log[1], (ReviewEntry{u"Other"_s, u"狗"_s, 1, now}));
    EXPECT_EQ(bar.Learning().Store()->Card(u"Other"_s, u"猫"_s)->Due, now - Minute + 10 * Minute);
}

// A damaged file is reported once with its kind's text, left as it is, and the bar plays as
// it does without the store: no Learn mode, no answers.
TEST_F(Learning, ADamagedDatabaseIsReportedAndThePlayGoesOn) {
    const QByteArray junk(4096, 'x');
    folder.Write(u"data/progress.sqlite"_s, junk);
    BarCore& bar = Make();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith(u"The progress file is damaged"_s))
        << notices[0].toStdString();
    EXPECT_FALSE(bar.Learning().HasStore());
    EXPECT_EQ(bar.Learning().StoreProblem(), notices[0]);
    EXPECT_TRUE(bar.Play().PlayTimer().isActive());
    EXPECT_EQ(Step(), u"一"_s);
    EXPECT_EQ(Step(), u"二"_s);
    bar.Learning().SetLearnMode(true);
    EXPECT_FALSE(bar.Learning().LearnMode());
    EXPECT_FALSE(bar.Learning().AnswerShown(ReviewRating::Good));
    EXPECT_EQ(Step(), u"三"_s);
    QFile file(folder.File(u"data/progress.sqlite"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), junk) << "never overwritten";
    EXPECT_EQ(notices.size(), 1);
}

} // namespace

namespace {
// Another program holding the progress file whole (a writer not in WAL mode).
class OtherWriter {
public:
    explicit OtherWriter(const QString& path) {
        db_ = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"other-writer"_s);
        db_.setDatabaseName(path);
        EXPECT_TRUE(db_.open());
        QSqlQuery q(db_);
        EXPECT_TRUE(q.exec(u"BEGIN EXCLUSIVE"_s));
        EXPECT_TRUE(q.exec(u"PRAGMA user_version"_s));
    }
    ~OtherWriter() { Release(); }
    void Release() {
        if (!db_.isValid())
            return;
        QSqlQuery(db_).exec(u"ROLLBACK"_s);
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(u"other-writer"_s);
    }

private:
    QSqlDatabase db_;
};

// Locked at start: the message names the file and loses nothing (nothing was answered); the
// first answer tries again: still locked, that answer is said to be lost; once the lock has
// gone, answers are recorded from then on.
TEST_F(Learning, ALockedFileAtStartIsTriedAgainAtTheFirstAnswer) {
    const QString path = folder.File(u"data/progress.sqlite"_s);
    OtherWriter other(path);
    BarCore& bar = Make();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(QDir::toNativeSeparators(path))) << notices[0].toStdString();
    EXPECT_FALSE(notices[0].contains(u"not recorded"_s)) << notices[0].toStdString();
    EXPECT_TRUE(bar.Learning().HasStore()); // the answer buttons stay
    EXPECT_FALSE(bar.Learning().Store());
    Step();
    EXPECT_FALSE(bar.Learning().AnswerShown(ReviewRating::Good));
    ASSERT_EQ(notices.size(), 2);
    EXPECT_TRUE(notices[1].contains(u"not recorded"_s)) << notices[1].toStdString();
    other.Release();
    Step();
    EXPECT_TRUE(bar.Learning().AnswerShown(ReviewRating::Good));
    ASSERT_TRUE(bar.Learning().Store());
    EXPECT_EQ(Log().size(), 1u);
    EXPECT_EQ(notices.size(), 2);
}
} // namespace
