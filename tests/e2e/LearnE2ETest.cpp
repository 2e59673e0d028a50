// SPDX-License-Identifier: GPL-3.0-or-later
// End-to-end test of spaced repetition: a word challenge in the real Lingtide leaves one answer
// per question in data/progress.sqlite, and cards as the scheduler computes them.
#include "FsrsScheduler.h"
#include "LingtideE2E.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

class LearnE2ETest : public LingtideE2E {
protected:
    void SetUp() override {
        LingtideE2E::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Every word means the same: whichever answer is chosen is the right one, so the test
        // knows each answer from whether it chose one.
        static const std::vector<Word> same = {
            {"一", "yī", "same"},  {"二", "èr", "same"},  {"三", "sān", "same"},
            {"四", "sì", "same"},  {"五", "wǔ", "same"},  {"六", "liù", "same"},
            {"七", "qī", "same"},  {"八", "bā", "same"},  {"九", "jiǔ", "same"},
            {"十", "shí", "same"}, {"百", "bǎi", "same"}, {"千", "qiān", "same"},
        };
        SaveVocabulary(QStringLiteral("Same"), same);
        WriteConfig({{"Init", "DbName", QStringLiteral("Same")}});
    }
};

struct Row {
    QString Word;
    int Rating = 0;
    qint64 ReviewedAt = 0;
};

TEST_F(LearnE2ETest, ChallengeAnswersAreRecordedAndScheduled) {
    QElapsedTimer clock;
    clock.start();
    QProcess* lingtide = Start();
    const QList<XServer::WindowId> bars = x.WaitForWindows(BarTitle(), 10000);
    ASSERT_EQ(bars.size(), 1);
    ChooseItem(lingtide, bars[0], "Menu702"); // Word Challenge

    const XServer::WindowId setup = WaitForWindow(QStringLiteral("^Word Challenge$"));
    ASSERT_NE(setup, 0u);
    Keys({QStringLiteral("Return")}); // Apply: Same, 10 questions, 5 seconds each
    const XServer::WindowId test = WaitForWindow(QStringLiteral("^Word Challenge - Same$"));
    ASSERT_NE(test, 0u);
    Keys({QStringLiteral("Return")}); // Start: the first answer has the focus

    // Space chooses the focused answer, a right one. The first two questions are answered and
    // the rest time out; Space in a question's pause does nothing, so it is pressed until the
    // answer is in the progress file.
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("answers"));
        db.setDatabaseName(Path("data/progress.sqlite"));
        ASSERT_TRUE(db.open());
        const auto answers = [&db] {
            QSqlQuery count(db);
            return count.exec(QStringLiteral("SELECT COUNT(*) FROM review_log")) && count.next()
                       ? count.value(0).toInt()
                       : -1;
        };
        for (int question = 1; question <= 2; ++question) {
            ASSERT_TRUE(WaitFor(
                [&] {
                    Keys({QStringLiteral("space")});
                    return answers() >= question;
                },
                6000))
                << "question " << question << " is answered";
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("answers"));

    const XServer::WindowId score = WaitForWindow(QStringLiteral("^Information$"), 75000);
    ASSERT_NE(score, 0u) << "the score is reported";
    Keys({QStringLiteral("Return")});
    ASSERT_NE(WaitForWindow(QStringLiteral("^Word Challenge$")), 0u);
    Keys({QStringLiteral("Escape")});
    ASSERT_EQ(x.WaitForWindows(BarTitle(), 8000).size(), 1u) << "the bar is back";
    EXPECT_TRUE(Terminate(lingtide));

    QFile history(Path("data/score.hst"));
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    const QList<QByteArray> record = history.readAll().mid(3).split('#');
    ASSERT_GE(record.size(), 3);
    const int scored = record[2].toInt();

    // The progress file, read as any SQLite client would.
    std::vector<Row> rows;
    std::vector<std::pair<QString, FsrsCard>> cards;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("e2e"));
        db.setDatabaseName(Path("data/progress.sqlite"));
        ASSERT_TRUE(db.open());
        QSqlQuery log(db);
        ASSERT_TRUE(log.exec(QStringLiteral("SELECT vocabulary, word, rating, reviewed_at FROM "
                                            "review_log ORDER BY reviewed_at")));
        while (log.next()) {
            EXPECT_EQ(log.value(0).toString(), QStringLiteral("Same"));
            rows.push_back(
                {log.value(1).toString(), log.value(2).toInt(), log.value(3).toLongLong()});
        }
        QSqlQuery card(db);
        ASSERT_TRUE(card.exec(QStringLiteral(
            "SELECT word, state, step, due, stability, difficulty, reps, lapses, last_review "
            "FROM cards WHERE vocabulary = 'Same'")));
        while (card.next()) {
            FsrsCard c;
            c.State = static_cast<CardState>(card.value(1).toInt());
            c.Step = card.value(2).toInt();
            c.Due = card.value(3).toLongLong();
            c.Stability = card.value(4).toDouble();
            c.Difficulty = card.value(5).toDouble();
            c.Reps = card.value(6).toInt();
            c.Lapses = card.value(7).toInt();
            c.LastReview = card.value(8).toLongLong();
            cards.emplace_back(card.value(0).toString(), c);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("e2e"));

    // One answer per question, ten words, the right ones first: as many as the score says.
    ASSERT_EQ(rows.size(), 10u);
    QSet<QString> words;
    int good = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        words.insert(rows[i].Word);
        const bool right = i < 2 || (i == 2 && rows[i].Rating == 3);
        EXPECT_EQ(rows[i].Rating, right ? 3 : 1) << "question " << i + 1;
        good += rows[i].Rating == 3;
    }
    EXPECT_EQ(words.size(), 10);
    EXPECT_EQ(scored, good * 10);

    // Each card is the scheduler's answer to its one rating.
    ASSERT_EQ(cards.size(), 10u);
    const FsrsScheduler scheduler;
    for (const auto& [word, card] : cards) {
        const QString& answered = word; // a structured binding is not captured by every compiler
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const Row& r) { return r.Word == answered; });
        ASSERT_NE(row, rows.end()) << word.toStdString();
        const FsrsCard expected =
            scheduler.Review(FsrsCard(), static_cast<ReviewRating>(row->Rating), row->ReviewedAt);
        EXPECT_EQ(card.Due, expected.Due) << word.toStdString();
        EXPECT_EQ(card.Due - row->ReviewedAt,
                  row->Rating == 3 ? 10 * FsrsScheduler::MinuteMs : FsrsScheduler::MinuteMs);
        EXPECT_EQ(card.State, CardState::Learning);
        EXPECT_EQ(card.Step, expected.Step);
        EXPECT_NEAR(card.Stability, expected.Stability, 1e-9);
        EXPECT_NEAR(card.Difficulty, expected.Difficulty, 1e-9);
        EXPECT_EQ(card.Reps, 1);
        EXPECT_EQ(card.LastReview, row->ReviewedAt);
    }
    EXPECT_LT(clock.elapsed(), 100000);
}

// Learn is kept across starts: on from the menu, Exit stores it, the next start plays in Learn
// mode (the menu item's check mark is on: choosing it again turns Learn off), and a
// termination request stores that too.
TEST_F(LearnE2ETest, LearnStaysOnAcrossExitAndStart) {
    QProcess* first = Start();
    const QList<XServer::WindowId> bars = x.WaitForWindows(BarTitle(), 10000);
    ASSERT_EQ(bars.size(), 1);
    ChooseItem(first, bars[0], "Menu205"); // Play > Learn (Due Words First)
    ExitFromMenu(first, bars[0]);
    EXPECT_EQ(Config().ReadString(QStringLiteral("Learn"), QStringLiteral("Enabled")),
              QStringLiteral("-1"));

    QProcess* second = Start();
    const QList<XServer::WindowId> again = x.WaitForWindows(BarTitle(), 10000);
    ASSERT_EQ(again.size(), 1);
    ASSERT_TRUE(Terminate(second));
    EXPECT_EQ(Config().ReadString(QStringLiteral("Learn"), QStringLiteral("Enabled")),
              QStringLiteral("-1"))
        << "the start restored Learn, so the end stored it on";

    QProcess* third = Start();
    const QList<XServer::WindowId> last = x.WaitForWindows(BarTitle(), 10000);
    ASSERT_EQ(last.size(), 1);
    ChooseItem(third, last[0], "Menu205");
    ASSERT_TRUE(Terminate(third));
    EXPECT_EQ(Config().ReadString(QStringLiteral("Learn"), QStringLiteral("Enabled")),
              QStringLiteral("0"))
        << "the item was checked: choosing it turned Learn off";
}

} // namespace
