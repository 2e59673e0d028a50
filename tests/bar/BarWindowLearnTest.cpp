// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the bar in Learn mode, offscreen: recall first with its reveal, controls that keep
// their place, the rating keys, and the round's notices on the bar rather than in a box.
#include "BarWindowFixture.h"
#include "PinyinWriting.h"

#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class LearnBar : public BarWindowTest {
protected:
    // Ten words whose explanations grow from one letter to very long, so that the bar's width
    // changes at every step.
    BarWindow& LearnBarWith(const char* newPerDay) {
        SetConfigText(*context_, QStringLiteral("Learn"), QStringLiteral("NewPerDay"),
                      QLatin1String(newPerDay));
        BarWindow& bar = Bar();
        PlayLists lists;
        for (int i = 0; i < 10; ++i) {
            lists.Words << QString(QChar(0x4E00 + i * 7));
            lists.Pinyins << QStringLiteral("pīn%1").arg(i);
            lists.Explanations << QString(1 + i * i * 2, QLatin1Char('m'));
        }
        bar.Core().Play().SetLists(lists);
        bar.Core().Play().PausePlay();
        bar.Core().Learning().SetLearnMode(true);
        return bar;
    }
    void Step() { Bar().Core().Play().Timer1Timer(); }
    QRect Geometry(const char* name) { return Find<QWidget>(name)->geometry(); }
};

// The word and its pinyin first, the explanation half an interval later or at Space; the
// controls stand where they stood whatever the texts' widths.
TEST_F(LearnBar, TheMeaningFollowsTheWordAndTheControlsKeepTheirPlace) {
    BarWindow& bar = LearnBarWith("20");
    bar.show();
    bar.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&bar));
    ASSERT_TRUE(Find<QWidget>("btnReveal")->isVisibleTo(&bar));
    EXPECT_EQ(Find<QWidget>("btnReveal")->toolTip(), Lang(QStringLiteral("Learn"), "Reveal"));
    Step();
    const QRect know = Geometry("btnKnow");
    const QRect again = Geometry("btnAgain");
    const QRect reveal = Geometry("btnReveal");
    QList<int> widths;
    for (int i = 0; i < 10; ++i) {
        if (i > 0)
            Step();
        const int index = bar.Core().Play().ShownIndex();
        EXPECT_EQ(Find("l_Word")->text(), bar.Core().Play().Words()[index]);
        EXPECT_EQ(Find("l_Yb")->text(), WrittenPinyin(bar.Core().Play().Pinyins()[index]));
        EXPECT_TRUE(Find("l_comm")->text().isEmpty()) << "held back at step " << i;
        EXPECT_TRUE(bar.Core().Play().DelayTimer().isActive());
        EXPECT_TRUE(Find<QWidget>("btnReveal")->isEnabled());
        if (i % 2 == 0)
            QTest::keyClick(&bar, Qt::Key_Space);
        else
            bar.Core().Play().Timer2Timer(); // half an interval later
        EXPECT_EQ(Find("l_comm")->text(), bar.Core().Play().Explanations()[index]) << i;
        EXPECT_FALSE(Find<QWidget>("btnReveal")->isEnabled());
        EXPECT_TRUE(Find<QWidget>("btnReveal")->testAttribute(Qt::WA_TransparentForMouseEvents))
            << "a right click on a spent control still reaches the bar's menu";
        EXPECT_EQ(Geometry("btnKnow"), know) << i;
        EXPECT_EQ(Geometry("btnAgain"), again) << i;
        EXPECT_EQ(Geometry("btnReveal"), reveal) << i;
        widths << bar.width();
    }
    EXPECT_GT(widths.last(), widths.first()) << "the texts did change the bar's width";
    EXPECT_TRUE(dialogs_.Messages.isEmpty());
}

// The keys 1-4 are FSRS's four ratings while the bar has the focus, each also in the menu.
TEST_F(LearnBar, TheNumberKeysAreTheFourRatings) {
    BarWindow& bar = LearnBarWith("20");
    bar.show();
    bar.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&bar));
    const struct {
        Qt::Key key;
        const char* item;
        int rating;
    } keys[] = {{Qt::Key_1, "Menu209", 1},
                {Qt::Key_2, "Menu210", 2},
                {Qt::Key_3, "Menu211", 3},
                {Qt::Key_4, "Menu212", 4}};
    ProgressStore& store = *bar.Core().Learning().Store();
    for (const auto& k : keys) {
        EXPECT_EQ(Item(k.item)->shortcut(), QKeySequence(k.key)) << k.item;
        EXPECT_TRUE(Item(k.item)->isVisible()) << k.item;
        Step();
        const QString word = bar.Core().Play().Words()[bar.Core().Play().ShownIndex()];
        QTest::keyClick(&bar, k.key);
        const std::vector<ReviewEntry> log = store.ReviewLog();
        ASSERT_FALSE(log.empty()) << k.item;
        const auto answer = std::find_if(log.begin(), log.end(),
                                         [&](const ReviewEntry& e) { return e.Word == word; });
        ASSERT_NE(answer, log.end()) << k.item;
        EXPECT_EQ(answer->Rating, k.rating) << k.item;
    }
    EXPECT_EQ(Item("Menu208")->shortcut(), QKeySequence(Qt::Key_Space));
}

// Nothing due and no new word: the notice stands on the bar for one step, in the explanation's
// place and the tool tip; no box comes up and no key is taken from the bar.
TEST_F(LearnBar, TheRoundsNoticesStandOnTheBarForOneStep) {
    BarWindow& bar = LearnBarWith("0");
    Step();
    const QString notice = Find("l_comm")->text();
    EXPECT_TRUE(notice.contains(QStringLiteral("Nothing is due until "))) << notice.toStdString();
    EXPECT_TRUE(Find<QFrame>("Panel1")->toolTip().contains(notice.mid(2)));
    bar.Core().Play().Reveal();
    EXPECT_FALSE(Find("l_comm")->text().contains(QStringLiteral("Nothing")));
    EXPECT_TRUE(Find<QFrame>("Panel1")->toolTip().contains(notice.mid(2))) << "for the step";
    Step();
    EXPECT_TRUE(Find("l_comm")->text().isEmpty());
    EXPECT_FALSE(Find<QFrame>("Panel1")->toolTip().contains(notice.mid(2)));
    for (int i = 0; i < 5; ++i) {
        Step();
        bar.Core().Play().Reveal();
    }
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << "the play loop opens no message box";
}

} // namespace
