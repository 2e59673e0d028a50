// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the word bar's window: creation, steps, layout, menu captions, speech commands and Mute.
#include "BarWindowFixture.h"

#include "BarMenuTable.h"
#include "LangKeys.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMap>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QToolTip>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives the bar through its play core, menu items and exit command, and compares labels, tool
// tip, timers, speech and message boxes with fixed values. Creating the bar reads the settings and
// looks for a voice, so a test that needs other settings or voices sets them before its first
// Bar() call. Steps are made by calling Timer1Timer and Timer2Timer directly, so no test waits for
// a real interval. The list Small holds three words and play starts at index 1 unless a test
// jumps. Dialogs and speech are recorded by the fixture, which lets a test check both what was
// said and that nothing was.
TEST_F(BarWindowTest, CreationReadsTheSettingsAndShowsThePlaceholders) {
    SetConfigText(*context_, QStringLiteral("Init"), QStringLiteral("DelayShow"),
                  QStringLiteral("-1"));
    SetConfigText(*context_, QStringLiteral("Init"), QStringLiteral("Big5Show"),
                  QStringLiteral("True"));
    BarWindow& bar = Bar();
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Texts().join(u'\n').toStdString();
    EXPECT_EQ(bar.Core().Play().Words().size(), 3);
    EXPECT_EQ(bar.Core().Play().PlayIndex(), 1);
    EXPECT_EQ(bar.Core().Play().DbName(), QStringLiteral("Small"));
    EXPECT_EQ(bar.Core().Play().StartMode(), DisplayMode::Bar);
    EXPECT_TRUE(bar.Core().Play().PlayTimer().isActive());
    EXPECT_EQ(bar.Core().Play().PlayTimer().interval(), 2000);
    // Delay is switched on here, yet its timer rests: it runs only between a step and the
    // explanation that step held back.
    EXPECT_FALSE(bar.Core().Play().DelayTimer().isActive());
    EXPECT_EQ(bar.AlphaBlendValue(), 200);
    // The opacity is a fraction of 255, here about 0.784; the tolerance allows for rounding on the
    // way through the window.
    EXPECT_NEAR(bar.windowOpacity(), 200 / 255.0, 0.01);
    EXPECT_EQ(speech_.VoiceId, QStringLiteral("sit/cmn-Latn-pinyin"));
    EXPECT_EQ(speech_.Rate(), 3);
    EXPECT_TRUE(Item("Menu303")->isChecked());
    EXPECT_FALSE(Item("Menu304")->isChecked());
    EXPECT_TRUE(Item("Menu305")->isChecked());
    EXPECT_TRUE(Item("Menu607")->isChecked());
    EXPECT_TRUE(canvas_.Alive);

    EXPECT_EQ(Find("l_Word")->text(), QStringLiteral("QVL词汇"));
    EXPECT_EQ(Find("l_Yb")->text(), Lang(Main, "Pinyin"));
    EXPECT_EQ(Find("l_comm")->text(), Lang(Main, "Explanation"));
    EXPECT_EQ(bar.pos(), QPoint((1024 - 293 - 55) / 2, 0));
    EXPECT_EQ(bar.height(), 26);
    const Qt::WindowFlags flags = bar.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
}

TEST_F(BarWindowTest, UnreadableSettingsStillGiveAPlayingVisibleBar) {
    folder_.Write(QStringLiteral("data/config.ini"), "[Opt]\r\nPlaySpeed=fast\r\nTransparent=-1\r\n"
                                                     "[Init]\r\nDbName=Small\r\nPlayMode=7\r\n"
                                                     "[Vocab]\r\nCipherKey=mibako19970425\r\n");
    BarWindow& bar = Bar();
    // A PlaySpeed that is not a number must not end up as a zero interval, which would make the
    // timer fire without pause; 3000 ms is used instead.
    EXPECT_EQ(bar.Core().Play().PlayTimer().interval(), 3000);
    EXPECT_TRUE(bar.Core().Play().PlayTimer().isActive());
    // Transparent=-1 lies outside 0 to 255 and gives a fully opaque bar, so a bad value cannot
    // hide the window.
    EXPECT_EQ(bar.AlphaBlendValue(), 255);
    // PlayMode=7 names no display mode the bar accepts, and play falls back to the bar itself.
    EXPECT_EQ(bar.Core().Play().StartMode(), DisplayMode::Bar);
    bar.Core().Play().Timer1Timer(); // DBIndex is missing (-1): the first word
    EXPECT_EQ(Find("l_Word")->text(), QStringLiteral("你好"));
}

TEST_F(BarWindowTest, EveryMenuItemHasItsCaption) {
    // The list works as a queue: it starts with the top menu and each submenu found is added at
    // its end, so nested menus are reached without recursion.
    QList<QMenu*> menus = {&Menu()};
    while (!menus.isEmpty()) {
        QMenu* menu = menus.takeFirst();
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            // The action's object name goes into the message because an empty caption alone would
            // not tell which item failed.
            EXPECT_FALSE(action->text().isEmpty()) << action->objectName().toStdString();
            if (action->menu())
                menus << action->menu();
        }
    }
    // A caption that is merely not empty could still be the wrong text, so one item is compared
    // with the language file.
    EXPECT_EQ(Item("Menu8")->text(), Lang(QStringLiteral("Menu"), "Menu8"));
}

// The menu table and the language files' check name the same [Menu] keys: a row added without
// its key listed (and so translated) fails here.
TEST(BarMenuTable, NamesExactlyTheListedMenuKeys) {
    QStringList inTable;
    for (const BarMenuRow& row : BarMenuRows()) {
        // Separator rows carry no caption to translate, so they are left out before comparing.
        if (!row.IsSeparator())
            inTable << QLatin1String(row.Key);
    }
    QStringList listed;
    for (const LangKeyList& list : LanguageKeysByWindow()) {
        // The key lists are grouped by window, and several may belong to one section, so matching
        // names are gathered from every list whose section is Menu.
        if (list.SectionName() == QLatin1String("Menu"))
            listed << list.KeyNames();
    }
    // Comparing string lists also compares order and count: the same keys in another order, or one
    // key twice, fail too.
    EXPECT_EQ(inTable, listed);
}

// The Chinese word is set at least as large as the explanation, whichever leads, and both
// labels lie wholly inside the bar.
void ExpectWordLegible(BarWindow& bar, bool wordLeads) {
    const QLabel* word = Child<QLabel>(&bar, "l_Word");
    const QLabel* comm = Child<QLabel>(&bar, "l_comm");
    // With the explanation leading, the labels swap contents: l_Word holds the explanation and
    // l_comm the Chinese word.
    const QLabel* chinese = wordLeads ? word : comm;
    const QLabel* native = wordLeads ? comm : word;
    // QFontInfo gives the size of the font really used, in pixels; QFont::pixelSize() would return
    // -1 for a font set in points.
    EXPECT_GE(QFontInfo(chinese->font()).pixelSize(), QFontInfo(native->font()).pixelSize());
    for (const QLabel* label : {word, comm}) {
        EXPECT_GE(label->y(), 0) << label->objectName().toStdString();
        EXPECT_LE(label->y() + label->height(), bar.height()) << label->objectName().toStdString();
        // A label lower than its size hint would cut off the text even though the label itself
        // lies inside the bar.
        EXPECT_GE(label->height(), label->sizeHint().height()) << label->objectName().toStdString();
    }
}

TEST_F(BarWindowTest, AStepShowsTheWordAndSpeaksItWithoutMarks) {
    BarWindow& bar = Bar();
    // Indexes count from 0, so this makes the third and last word the next one; the tool tip
    // counts from 1 and says word 3.
    bar.Core().Play().JumpTo(2);
    bar.Core().Play().Timer1Timer();
    EXPECT_EQ(Find("l_Word")->text(), QStringLiteral("(一)点儿/一些"));
    EXPECT_EQ(Find("l_Yb")->text(), QStringLiteral("yīdiǎnr"));
    EXPECT_EQ(Find("l_comm")->text(), QStringLiteral("a bit"));
    // The whole record is compared, so the step must speak exactly once. The voice gets pinyin
    // with tone numbers, while the label shows tone marks.
    EXPECT_EQ(speech_.Spoken, QStringList{QStringLiteral("yi1 dian3r")});
    EXPECT_EQ(Find("l_Word")->font().family(), Lang(QStringLiteral("Common"), "ChineseFont"));
    EXPECT_EQ(Find("l_comm")->font().family(), Lang(QStringLiteral("Common"), "NativeFont"));
    ExpectWordLegible(bar, true);
    EXPECT_EQ(Find<QFrame>("Panel1")->toolTip(),
              QStringLiteral("Vocabulary: Small, word 3\n\n(一)点儿/一些 [yīdiǎnr]\na bit"));
    // The index now stands at 3, one past the last valid index 2. Wrapping is left to the next
    // step, so code that reads a word by this index must allow for that.
    EXPECT_EQ(bar.Core().Play().PlayIndex(), 3);

    // Past the last word the next step starts again at the first, explanation first now.
    Item("Menu304")->trigger();
    bar.Core().Play().Timer1Timer();
    EXPECT_EQ(Find("l_Word")->text(), QStringLiteral("hello"));
    EXPECT_EQ(Find("l_comm")->text(), QStringLiteral("你好"));
    EXPECT_EQ(Find("l_Word")->font().family(), Lang(QStringLiteral("Common"), "NativeFont"));
    ExpectWordLegible(bar, false);
    // Speech follows the Chinese word and not the leading label: l_Word shows hello, but ni3 hao3
    // is spoken.
    EXPECT_EQ(speech_.Spoken.last(), QStringLiteral("ni3 hao3"));
}

TEST_F(BarWindowTest, DelayHoldsTheExplanationForHalfAnInterval) {
    BarWindow& bar = Bar();
    // Switches Delay on. The bar already exists, so this also shows that the setting acts on the
    // very next step.
    Item("Menu303")->trigger();
    bar.Core().Play().Timer1Timer();
    EXPECT_EQ(Find("l_Word")->text(), QStringLiteral("头发"));
    EXPECT_TRUE(Find("l_comm")->text().isEmpty());
    EXPECT_TRUE(bar.Core().Play().DelayTimer().isActive());
    // Half of the 2000 ms play interval.
    EXPECT_EQ(bar.Core().Play().DelayTimer().interval(), 1000);
    // The index stays on the word while its explanation is held back; it moves to 2 only when
    // Timer2Timer completes the step.
    EXPECT_EQ(bar.Core().Play().PlayIndex(), 1);

    // Stands in for the delay timer's timeout. The call must also stop that timer, or it would
    // fire again for an explanation already shown.
    bar.Core().Play().Timer2Timer();
    EXPECT_EQ(Find("l_comm")->text(), QStringLiteral("hair"));
    EXPECT_FALSE(bar.Core().Play().DelayTimer().isActive());
    EXPECT_EQ(bar.Core().Play().PlayIndex(), 2);
    EXPECT_TRUE(
        Find<QFrame>("Panel1")->toolTip().startsWith(QStringLiteral("Vocabulary: Small, word 3")));
}

TEST_F(BarWindowTest, AStepCountsTheWordsAfterHandlingPendingEvents) {
    BarWindow& bar = Bar();
    bar.Core().Play().JumpTo(2);
    // A command queued before the step empties the lists (another window loaded nothing).
    QMetaObject::invokeMethod(
        &bar, [&bar] { bar.Core().Play().SetLists({}); }, Qt::QueuedConnection);
    // The queued call runs inside this step, when it handles pending events. A count taken before
    // that would still be 3, and index 2 would then read from empty lists.
    bar.Core().Play().Timer1Timer();
    EXPECT_TRUE(speech_.Spoken.isEmpty());
    EXPECT_EQ(Find("l_Word")->text(), QStringLiteral("QVL词汇"));
    // A step that finds no words leaves the index alone; neither the label nor the speech changes.
    EXPECT_EQ(bar.Core().Play().PlayIndex(), 2);
}

// One row of the layout table. The strings are UTF-8, and an empty pinyin or comm selects another
// expected placement in the test below.
struct LayoutCase {
    const char* name;
    const char* word;
    const char* pinyin;
    const char* comm;
    bool wide; // wider than the smallest bar
};

TEST_F(BarWindowTest, LayoutBarPlacesTheLabelsAndKeepsTheMinimumWidth) {
    BarWindow& bar = Bar();
    const LayoutCase cases[] = {
        {"all three", "你好", "nǐ hǎo", "hello", false},
        {"long explanation", "你好", "nǐ hǎo",
         "a greeting used at any time of the day, to friends and strangers alike", true},
        {"no pinyin", "你好", "", "hello", false},
        {"word only", "好", "", "", false},
    };
    for (const LayoutCase& k : cases) {
        // The texts are set on the labels directly, without a step, because LayoutBar works from
        // what the labels hold.
        Find("l_Word")->setText(QString::fromUtf8(k.word));
        Find("l_Yb")->setText(QString::fromUtf8(k.pinyin));
        Find("l_comm")->setText(QString::fromUtf8(k.comm));
        bar.LayoutBar();
        const int wordRight = Find("l_Word")->x() + Find("l_Word")->width();
        // An empty C string starts with its terminating zero, so the first byte tells whether the
        // row has pinyin.
        const bool pinyin = *k.pinyin != 0;
        // isVisibleTo asks whether the label would show if the bar did, so the answer does not
        // depend on the bar being on screen.
        EXPECT_EQ(Find("l_Yb")->isVisibleTo(&bar), pinyin) << k.name;
        EXPECT_EQ(Find("l_left")->isVisibleTo(&bar), pinyin) << k.name;
        if (pinyin) {
            // Each label is placed from the one before it. If the word ends at x = 100 and the
            // pinyin is 50 wide, l_left stands at 110, l_Yb at 120, l_right at 175 and l_comm at
            // 190.
            EXPECT_EQ(Find("l_left")->x(), wordRight + 10) << k.name;
            EXPECT_EQ(Find("l_Yb")->x(), Find("l_left")->x() + 10) << k.name;
            EXPECT_EQ(Find("l_right")->x(), Find("l_Yb")->x() + Find("l_Yb")->width() + 5)
                << k.name;
            EXPECT_EQ(Find("l_comm")->x(), Find("l_right")->x() + 15) << k.name;
        } else if (*k.comm != 0) {
            // Without pinyin the marks around it take no room: a word ending at 100 puts the
            // explanation at 110.
            EXPECT_EQ(Find("l_comm")->x(), wordRight + 10) << k.name;
        } else {
            // With neither pinyin nor explanation, l_comm lies exactly over the word, so its right
            // edge can still serve as the end of the text below.
            EXPECT_EQ(Find("l_comm")->x(), Find("l_Word")->x()) << k.name;
            EXPECT_EQ(Find("l_comm")->width(), Find("l_Word")->width()) << k.name;
        }
        // The answer controls (shown with a progress database) open the bar, before the word,
        // where no text can move them.
        const QWidget* know = Find<QWidget>("btnKnow");
        const QWidget* again = Find<QWidget>("btnAgain");
        ASSERT_TRUE(again->isVisibleTo(&bar));
        EXPECT_EQ(know->x(), 4) << k.name;
        EXPECT_EQ(again->x(), know->x() + know->width() + 2) << k.name;
        EXPECT_GE(Find("l_Word")->x(), again->x() + again->width() + 8) << k.name;
        const int textRight = Find("l_comm")->x() + Find("l_comm")->width();
        const int wanted = textRight + 15;
        // The bar ends 15 pixels after the text but is never narrower than 261. Text ending at 200
        // would want 215 and gets 261; text ending at 400 gets 415.
        EXPECT_EQ(bar.width(), k.wide ? wanted : 261) << k.name;
        // Checks the table itself: if other fonts moved a row across the limit, the width check
        // above would no longer test the case the row was written for.
        EXPECT_EQ(wanted > 261, k.wide) << k.name;
        // The panel and the background image must follow the bar's width, or a strip would stay
        // uncovered after it grows.
        EXPECT_EQ(Find<QFrame>("Panel1")->width(), bar.width()) << k.name;
        EXPECT_EQ(Find("Image1")->width(), bar.width()) << k.name;
    }
}

TEST_F(BarWindowTest, EmptyVocabularyWarnsOnceAndDoesNotStep) {
    SetConfigText(*context_, QStringLiteral("Init"), QStringLiteral("DbName"),
                  QStringLiteral("Missing"));
    BarWindow& bar = Bar();
    // The size is asserted, not just expected, because the next lines read the first message.
    ASSERT_EQ(dialogs_.Messages.size(), 1);
    EXPECT_EQ(dialogs_.Messages[0].Text, Lang(Main, "Msg02"));
    EXPECT_EQ(dialogs_.Messages[0].Caption, QStringLiteral("Information"));
    EXPECT_EQ(dialogs_.Messages[0].BoxIcon, Dialogs::Icon::Information);
    EXPECT_FALSE(bar.Core().Play().PlayTimer().isActive());
    // Play is stopped, but a step can still be called by hand; with no words it must leave the
    // placeholder, the speech and the tool tip untouched.
    bar.Core().Play().Timer1Timer();
    EXPECT_EQ(Find("l_Word")->text(), QStringLiteral("QVL词汇"));
    EXPECT_TRUE(speech_.Spoken.isEmpty());
    EXPECT_TRUE(Find<QFrame>("Panel1")->toolTip().isEmpty());
}

TEST_F(BarWindowTest, WithoutAVoiceTheSpeechCommandsExplain) {
    // Only an English voice is offered, so the search for a Chinese one fails when the bar is
    // created.
    speech_.VoiceList = {{QStringLiteral("en"), QStringLiteral("English"), QStringLiteral("en")}};
    BarWindow& bar = Bar();
    ASSERT_EQ(dialogs_.Texts(), QStringList{Lang(Main, "Msg01")});
    EXPECT_EQ(dialogs_.Messages[0].BoxIcon, Dialogs::Icon::Warning);
    EXPECT_EQ(dialogs_.Messages[0].Caption, QStringLiteral("Warning"));
    EXPECT_FALSE(bar.Core().Play().Voice());

    Item("Menu203")->trigger();
    Item("Menu601")->trigger();
    Item("Menu602")->trigger();
    // Creation gave the first message, and each of the three commands adds exactly one of its own,
    // in the order they were triggered.
    EXPECT_EQ(dialogs_.Texts(), QStringList({Lang(Main, "Msg01"), Lang(Main, "Msg03"),
                                             Lang(Main, "Msg04"), Lang(Main, "Msg07")}));
    // The refused command must not leave its check mark set, and no slider may open for a voice
    // that is not there.
    EXPECT_FALSE(Item("Menu203")->isChecked());
    EXPECT_EQ(bar.Tools().Find<SliderPopup>(), nullptr);
    // Words go on appearing without a voice; only the speaking is left out.
    bar.Core().Play().Timer1Timer();
    EXPECT_TRUE(speech_.Spoken.isEmpty());
    EXPECT_EQ(Find("l_Word")->text(), QStringLiteral("头发"));

    // Takes the exit path with no voice present; the stored speech speed must come through it
    // unchanged.
    bar.ExitCommand();
    EXPECT_EQ(Config("Opt", "PlaySpeakSpeed"), QStringLiteral("3")); // left as it was
}

TEST_F(BarWindowTest, MuteAndPauseToggle) {
    BarWindow& bar = Bar();
    Item("Menu203")->trigger();
    EXPECT_TRUE(speech_.Paused);
    EXPECT_TRUE(Item("Menu203")->isChecked());
    bar.Core().Play().Timer1Timer();
    EXPECT_EQ(speech_.Spoken.size(), 1); // still handed over while muted
    Item("Menu203")->trigger();
    EXPECT_FALSE(speech_.Paused);

    Item("Menu201")->trigger();
    EXPECT_FALSE(bar.Core().Play().PlayTimer().isActive());
    // The check mark means paused, so it is the opposite of the play timer's state.
    EXPECT_TRUE(Item("Menu201")->isChecked());
    Item("Menu201")->trigger();
    EXPECT_TRUE(bar.Core().Play().PlayTimer().isActive());
    EXPECT_FALSE(Item("Menu201")->isChecked());
}

} // namespace

// The tool tip names a shipped list as the chooser does.
TEST_F(BarWindowTest, TheToolTipNamesAShippedListByItsLevel) {
    BarWindow& bar = Bar();
    // A second store on the bar's data folder and with the same key, so the bar can read the list
    // written here.
    VocabularyStore store(folder_.DataFolder(), TestProgramFolder::Key());
    ASSERT_TRUE(store
                    .SaveEntryTable(store.PathOf(QStringLiteral("LingtideLevel1")),
                                    {{QString(),
                                      QStringLiteral("爱"),
                                      QStringLiteral("ài"),
                                      QStringLiteral("love"),
                                      {}}})
                    .Ok);
    // The list is chosen by its file name, while the tool tip must show its readable title. Its
    // file has to exist before this call.
    ASSERT_TRUE(bar.Core().Play().ChooseVocabulary(QStringLiteral("LingtideLevel1")).Ok());
    bar.Core().Play().Timer1Timer();
    EXPECT_TRUE(Find<QFrame>("Panel1")->toolTip().startsWith(
        QStringLiteral("Vocabulary: HSK 2.0, level 1, word 1")))
        << qPrintable(Find<QFrame>("Panel1")->toolTip());
}

// The first start tells in the bar's hint, once, that every command is in the menu; it stays
// there until the menu has been opened, and later starts do not tell it again.
TEST_F(BarWindowTest, TheFirstStartTellsOnceThatEverythingIsInTheMenu) {
    const QString line = Lang(QStringLiteral("FirstStart"), "MenuHint");
    // An empty line would make the checks below meaningless, since every string ends with the
    // empty string.
    ASSERT_FALSE(line.isEmpty());
    BarWindow& bar = Bar();
    bar.ShowMenuHintOnce();
    EXPECT_TRUE(Find<QFrame>("Panel1")->toolTip().endsWith(QStringLiteral("\n\n") + line))
        << qPrintable(Find<QFrame>("Panel1")->toolTip());
    // The flag is stored as soon as the hint is given, not when the menu is opened, so a start
    // that ends early still counts.
    EXPECT_EQ(Config("App", "MenuHintShown"), QStringLiteral("-1"));
    bar.Core().Play().Timer1Timer();
    EXPECT_TRUE(Find<QFrame>("Panel1")->toolTip().endsWith(line)) << "kept while stepping";

    bar.OpenMenu(bar.mapToGlobal(QPoint(10, 10)));
    Menu().close();
    EXPECT_FALSE(Find<QFrame>("Panel1")->toolTip().contains(line)) << "the menu was found";

    // The next start: nothing more.
    bar_.reset();
    // Reads the settings file again, so that the new bar made by the next Bar() call sees the flag
    // the first one saved.
    context_->OpenConfigFile();
    Bar().ShowMenuHintOnce();
    EXPECT_FALSE(Find<QFrame>("Panel1")->toolTip().contains(line));
}
