// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the bar's learning without widgets: the Learn order on a fake clock, the answers of
// the bar and of the challenge, and a progress file that cannot be used.
#include "BarCore.h"

#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "RecordingSpeech.h"
#include "VocabularyStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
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
        return Start();
    }

    // A start on the config.ini there is, as after an Exit.
    BarCore& Start() {
        core.reset();
        context = std::make_unique<ProgramContext>(folder.Path());
        context->OpenConfigFile();
        context->OpenLanguageFile(u"en"_s);
        BarServices services;
        services.Speech = &speech;
        core = std::make_unique<BarCore>(*context, services);
        const auto note = [this](const QString& text, bool) { notices << text; };
        QObject::connect(&core->Play(), &BarPlay::Notice, core.get(), note);
        QObject::connect(&core->Learning(), &BarLearning::Notice, core.get(), note);
        QObject::connect(&core->Learning(), &BarLearning::BarNotice, core.get(),
                         [this](const QString& text) { barNotices << text; });
        QObject::connect(&core->Play(), &BarPlay::StepShown, core.get(),
                         [this](const StepResult& step) {
                             shown << step.Lead;
                             follows << step.BarFollow;
                         });
        QObject::connect(&core->Play(), &BarPlay::DelayedShown, core.get(),
                         [this](const QString& follow) { follows << follow; });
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
    QStringList notices;    // message boxes
    QStringList barNotices; // notices on the bar
    QStringList shown;
    QStringList follows; // the explanation of each step, then of each delayed step
    qint64 now = 0;
};

// The ambient round on a fake clock: three due words left unanswered come twice each in six
// steps, the most overdue first, never one twice in a row; an answered word leaves the round at
// once. Its notices stand on the bar, never in a box.
TEST_F(Learning, LearnStepsThroughARoundOfTheDueWords) {
    BarCore& bar = Make("[Learn]\r\nNewPerDay=0\r\n");
    ASSERT_TRUE(bar.Learning().HasStore()) << notices.join(u'\n').toStdString();
    BarLearning& learning = bar.Learning();
    // Steps come from the test only.
    bar.Play().PausePlay();
    // 四 due two minutes ago, 二 one minute ago, 五 now.
    ASSERT_TRUE(learning.Answer(u"Five"_s, u"四"_s, ReviewRating::Again, now - 3 * Minute));
    ASSERT_TRUE(learning.Answer(u"Five"_s, u"二"_s, ReviewRating::Again, now - 2 * Minute));
    ASSERT_TRUE(learning.Answer(u"Five"_s, u"五"_s, ReviewRating::Again, now - Minute));
    bar.Play().SetRandom(true);
    learning.SetLearnMode(true);
    EXPECT_FALSE(bar.Play().Options().Random) << "Learn replaces Random order";

    QStringList round;
    for (int i = 0; i < 6; ++i)
        round << Step();
    EXPECT_EQ(round, (QStringList{u"四"_s, u"二"_s, u"五"_s, u"四"_s, u"二"_s, u"五"_s}));
    EXPECT_EQ(barNotices, QStringList{u"3 words due now."_s}) << "the first due word today";
    EXPECT_EQ(Log().size(), 3u) << "a word shown is not answered";

    EXPECT_EQ(Step(), u"四"_s);
    ASSERT_TRUE(learning.AnswerShown(ReviewRating::Good));
    round.clear();
    for (int i = 0; i < 4; ++i)
        round << Step();
    EXPECT_EQ(round, (QStringList{u"二"_s, u"五"_s, u"二"_s, u"五"_s})) << "四 left the round";
    // A lone due word comes again: nothing else is due.
    ASSERT_TRUE(learning.AnswerShown(ReviewRating::Good));
    EXPECT_EQ(Step(), u"二"_s);
    EXPECT_EQ(Step(), u"二"_s);
    ASSERT_TRUE(learning.AnswerShown(ReviewRating::Good));

    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();

    // The other modes are as before: Random takes over from Learn.
    bar.SetRandom(true);
    EXPECT_FALSE(learning.LearnMode());
}

// Nothing due and no new word today: the bar says so once, with today's time, and plays the
// vocabulary on in order; when a word falls due again the round begins again and says so.
TEST_F(Learning, WhenNothingIsDueTheBarSaysSoOnceAndPlaysOn) {
    BarCore& bar = Make("[Learn]\r\nNewPerDay=0\r\n");
    bar.Play().PausePlay();
    ASSERT_TRUE(bar.Learning().Answer(u"Five"_s, u"四"_s, ReviewRating::Again, now - 3 * Minute));
    bar.Learning().SetLearnMode(true);
    EXPECT_EQ(Step(), u"四"_s);
    ASSERT_TRUE(bar.Learning().AnswerShown(ReviewRating::Good)); // due in ten minutes
    ASSERT_EQ(barNotices.size(), 1) << "the first due word of the day";
    // Each word's meaning shown half an interval after it, as the delay timer would.
    const auto wholeStep = [&] {
        const QString word = Step();
        bar.Play().Reveal();
        return word;
    };
    const QString first = wholeStep();
    ASSERT_EQ(barNotices.size(), 2);
    EXPECT_TRUE(barNotices[1].startsWith(u"Nothing is due until "_s))
        << barNotices[1].toStdString();
    EXPECT_TRUE(
        barNotices[1].contains(LearnTimeText(now + 10 * Minute, LocalDayStartMs(now), QLocale())));
    QStringList inOrder{first, wholeStep(), wholeStep()};
    EXPECT_EQ(barNotices.size(), 2) << "told once";
    const QStringList words = bar.Play().Words();
    const qsizetype at = words.indexOf(first);
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(inOrder[i], words[(at + i) % words.size()]);

    now += 11 * Minute;
    EXPECT_EQ(Step(), u"四"_s);
    EXPECT_EQ(barNotices.size(), 3);
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();
}

// The time a notice names: the clock time without seconds in the user's locale, with the date
// only when it is not today.
TEST(LearnTimeText, ShowsTheClockTimeAndTheDateOfALaterDay) {
    const qint64 dayStart = QDateTime(QDate(2026, 3, 4), QTime(0, 0)).toMSecsSinceEpoch();
    const qint64 at = QDateTime(QDate(2026, 3, 4), QTime(15, 7, 28)).toMSecsSinceEpoch();
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German), QLocale(QLocale::Japanese)}) {
        const QString today = LearnTimeText(at, dayStart, locale);
        EXPECT_FALSE(today.contains(u"28"_s)) << "no seconds: " << today.toStdString();
        EXPECT_TRUE(today.contains(u"07"_s)) << today.toStdString();
        const QString tomorrow = LearnTimeText(at + FsrsScheduler::DayMs, dayStart, locale);
        EXPECT_TRUE(tomorrow.endsWith(today)) << tomorrow.toStdString();
        EXPECT_TRUE(tomorrow.contains(u"5"_s)) << "the 5th: " << tomorrow.toStdString();
    }
}

// New words join the round up to [Learn] NewPerDay first answers a day; once they are used up
// the bar says so once, then that nothing is due.
TEST_F(Learning, NewWordsJoinTheRoundUpToTheDailyAllowance) {
    BarCore& bar = Make("[Learn]\r\nNewPerDay=2\r\n");
    bar.Play().PausePlay();
    bar.Learning().SetLearnMode(true);
    EXPECT_EQ((QStringList{Step(), Step(), Step(), Step()}),
              (QStringList{u"一"_s, u"二"_s, u"一"_s, u"二"_s}))
        << "two new words, shown and not answered, come round again";
    ASSERT_TRUE(bar.Learning().AnswerShown(ReviewRating::Good));
    EXPECT_EQ(Step(), u"一"_s) << "the other new word waits; 三 stays out";
    ASSERT_TRUE(bar.Learning().AnswerShown(ReviewRating::Easy));
    EXPECT_TRUE(barNotices.isEmpty());
    Step();
    ASSERT_EQ(barNotices.size(), 1);
    EXPECT_EQ(barNotices[0], u"Today's new words are done (2 words); due words still come."_s);
    Step();
    ASSERT_EQ(barNotices.size(), 2);
    EXPECT_TRUE(barNotices[1].startsWith(u"Nothing is due until "_s));
    EXPECT_TRUE(notices.isEmpty());
}

// A count of one on the bar reads "1 word", not "1 words".
TEST_F(Learning, TheNoticesCountOneWordAsOne) {
    BarCore& bar = Make("[Learn]\r\nNewPerDay=1\r\n");
    bar.Play().PausePlay();
    bar.Learning().SetLearnMode(true);
    EXPECT_EQ(Step(), u"一"_s);
    ASSERT_TRUE(bar.Learning().AnswerShown(ReviewRating::Good));
    Step();
    ASSERT_FALSE(barNotices.isEmpty());
    EXPECT_EQ(barNotices[0], u"Today's new words are done (1 word); due words still come."_s);
}

// Recall first: in Learn mode the explanation waits half a play interval, or the reveal; the
// one word left, shown again after its reveal, keeps it instead of blinking.
TEST_F(Learning, LearnShowsTheWordFirstAndTheMeaningAfter) {
    BarCore& bar = Make("[Learn]\r\nNewPerDay=0\r\n");
    BarPlay& play = bar.Play();
    ASSERT_TRUE(bar.Learning().Answer(u"Five"_s, u"三"_s, ReviewRating::Again, now - 2 * Minute));
    bar.Learning().SetLearnMode(true);
    EXPECT_EQ(Step(), u"三"_s);
    EXPECT_EQ(follows.last(), QString()) << "the meaning is held back";
    EXPECT_TRUE(play.RevealPending());
    EXPECT_EQ(play.DelayTimer().interval(), play.PlayInterval() / 2);
    EXPECT_TRUE(play.Reveal());
    EXPECT_EQ(follows.last(), u"one"_s);
    EXPECT_FALSE(play.RevealPending());
    EXPECT_FALSE(play.Reveal()) << "nothing more to reveal";
    EXPECT_EQ(Step(), u"三"_s);
    EXPECT_EQ(follows.last(), u"one"_s) << "shown again after its reveal: no blink";
    EXPECT_FALSE(play.RevealPending());

    // An answer before the reveal is taken as it is, and the meaning of the next word waits.
    ASSERT_TRUE(bar.Learning().Answer(u"Five"_s, u"五"_s, ReviewRating::Again, now - Minute));
    EXPECT_EQ(Step(), u"五"_s);
    EXPECT_TRUE(play.RevealPending());
    ASSERT_TRUE(bar.Learning().AnswerShown(ReviewRating::Hard));
    EXPECT_EQ(Log().back().Rating, 2);
    EXPECT_EQ(Step(), u"三"_s);
    EXPECT_EQ(follows.last(), QString());

    // Outside Learn the play is as before.
    bar.Learning().SetLearnMode(false);
    play.Reveal();
    Step();
    EXPECT_FALSE(follows.last().isEmpty());
}

// Learn is kept across starts in [Learn] Enabled; without a usable store it stays off and the
// stored choice is left for the next start.
TEST_F(Learning, LearnModeIsKeptAcrossStarts) {
    Make();
    EXPECT_FALSE(core->Learning().LearnMode());
    core->Learning().SetLearnMode(true);
    core->WriteExitSettings(0);
    EXPECT_TRUE(Start().Learning().LearnMode());
    EXPECT_TRUE(core->Play().RecallFirst());

    folder.Write(u"data/progress.sqlite"_s, QByteArray(4096, 'x'));
    notices.clear();
    EXPECT_FALSE(Start().Learning().LearnMode());
    EXPECT_EQ(notices.size(), 1) << "the start says why once";
    core->WriteExitSettings(0);
    QFile::remove(folder.File(u"data/progress.sqlite"_s));
    EXPECT_TRUE(Start().Learning().LearnMode()) << "the choice outlived the damaged file";
    core->Learning().SetLearnMode(false);
    core->WriteExitSettings(0);
    EXPECT_FALSE(Start().Learning().LearnMode());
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

// A desired retention changed in the settings (by Preferences) schedules the very next answer.
TEST_F(Learning, AChangedRetentionAppliesToTheNextAnswer) {
    BarCore& bar = Make();
    constexpr qint64 Day = FsrsScheduler::DayMs;
    ASSERT_TRUE(bar.Learning().Answer(u"Five"_s, u"一"_s, ReviewRating::Easy, now));
    const qint64 atNinety = bar.Learning().Store()->Card(u"Five"_s, u"一"_s)->Due - now;
    EXPECT_EQ(atNinety, 8 * Day) << "Easy on a new card: S0 = 8.3 days at 0.90";
    SetConfigText(*context, u"Learn"_s, u"DesiredRetention"_s, u"97"_s);
    ASSERT_TRUE(bar.Learning().Answer(u"Five"_s, u"二"_s, ReviewRating::Easy, now));
    FsrsScheduler::Options options;
    options.DesiredRetention = 0.97;
    const FsrsCard expected = FsrsScheduler(options).Review({}, ReviewRating::Easy, now);
    EXPECT_EQ(bar.Learning().Store()->Card(u"Five"_s, u"二"_s)->Due, expected.Due);
    EXPECT_LT(expected.Due - now, atNinety) << "a higher retention brings the word back sooner";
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
