// SPDX-License-Identifier: GPL-3.0-or-later
// End-to-end test of the word challenge: the real Lingtide in a temporary program folder on a
// private X display, driven with xdotool through the bar's menu.
#include "LingtideE2E.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>

namespace {

class ChallengeE2ETest : public LingtideE2E {
protected:
    void SetUp() override {
        LingtideE2E::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CopyStaged("data/LingtideLevel1.qvl");
        WriteConfig({{"Init", "DbName", QStringLiteral("LingtideLevel1")},
                     {"Vocab", "CipherKey", ShippedKey()}});
    }

    // The lines of a challenge or score file: byte-order mark first, CR LF after every line.
    static QStringList Lines(const QString& path, bool* wellFormed) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *wellFormed = false;
            return {};
        }
        const QByteArray bytes = file.readAll();
        *wellFormed = bytes.startsWith("\xEF\xBB\xBF") && bytes.endsWith("\r\n");
        QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines;
    }
};

TEST_F(ChallengeE2ETest, TenQuestionsAllTimedOutScoreZeroAndKeepTheWordsForNextTime) {
    QElapsedTimer clock;
    clock.start();
    QProcess* lingtide = Start();
    const QString barTitle = BarTitle();
    const QList<XServer::WindowId> bars = x.WaitForWindows(barTitle, 10000);
    ASSERT_EQ(bars.size(), 1);

    ChooseItem(lingtide, bars[0], "Menu702"); // Word Challenge

    const QString setupTitle = QStringLiteral("^Word Challenge$");
    QList<XServer::WindowId> setup = x.WaitForWindows(setupTitle, 8000);
    ASSERT_EQ(setup.size(), 1) << "the set-up window opens";
    EXPECT_TRUE(x.WaitForWindows(barTitle, 300).isEmpty()) << "the bar hides meanwhile";

    // LingtideLevel1 is preselected, 10 questions and 5 seconds are the defaults: Apply.
    ASSERT_TRUE(x.Activate(setup[0]));
    Keys({QStringLiteral("Return")});
    const QList<XServer::WindowId> test =
        x.WaitForWindows(QStringLiteral("^Word Challenge - LingtideLevel1$"), 8000);
    ASSERT_EQ(test.size(), 1) << "the challenge window opens";
    ASSERT_TRUE(x.Activate(test[0]));
    Keys({QStringLiteral("Return")}); // Start; no answer is chosen, so every question times out

    const QList<XServer::WindowId> score = x.WaitForWindows(QStringLiteral("^Information$"), 75000);
    ASSERT_EQ(score.size(), 1) << "the score is reported";
    ASSERT_TRUE(x.Activate(score[0]));
    Keys({QStringLiteral("Return")});

    setup = x.WaitForWindows(setupTitle, 8000);
    ASSERT_EQ(setup.size(), 1) << "the set-up window is back for the next challenge";

    bool wellFormed = false;
    const QStringList records = Lines(Path("data/score.hst"), &wellFormed);
    EXPECT_TRUE(wellFormed);
    ASSERT_EQ(records.size(), 1);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_TRUE(records[0].startsWith(QStringLiteral("LingtideLevel1#10#0#") + today + u'@'))
        << records[0].toStdString();

    // Every question was wrong: the challenge file holds the ten words, one line each, with the
    // vocabulary's own pinyin and explanation.
    const QStringList wrong = Lines(Path("data/LingtideLevel1.tst"), &wellFormed);
    EXPECT_TRUE(wellFormed);
    ASSERT_EQ(wrong.size(), 10);
    VocabularyStore store(Path("data"), ShippedKey());
    QStringList words, pinyins, explanations;
    ASSERT_TRUE(
        store.LoadWordLists(QStringLiteral("LingtideLevel1"), words, pinyins, explanations).Ok());
    QSet<QString> seen;
    for (const QString& line : wrong) {
        const QString word = line.section(u'#', 0, 0);
        const qsizetype at = words.indexOf(word);
        ASSERT_GE(at, 0) << line.toStdString();
        EXPECT_EQ(line, word + u'#' + pinyins[at] + u'#' + explanations[at]);
        seen.insert(word);
    }
    EXPECT_EQ(seen.size(), 10) << "ten different words";

    ASSERT_TRUE(x.Activate(setup[0]));
    Keys({QStringLiteral("Escape")});
    EXPECT_EQ(x.WaitForWindows(barTitle, 8000).size(), 1) << "the bar is back";
    EXPECT_TRUE(x.WaitForWindows(setupTitle, 300).isEmpty());
    EXPECT_LT(clock.elapsed(), 90000);

    EXPECT_TRUE(Terminate(lingtide));
}

} // namespace
