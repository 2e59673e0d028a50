// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the bar's Exit and termination, and of its Secret and Desktop displays.
#include "BarWindowFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// Checks what leaving the program and switching displays do to the stored settings, the play and
// voice, the tray icon and other windows' titles. Exit first tries to store and only then takes
// things down, so a failed save can leave the program running; a second Exit, or a termination
// request, ends it regardless. The Secret display writes words into the active window's title and
// the Desktop display draws on a canvas, and both hide the bar. The tests step the play by hand
// and read the recorders, while stored values are read back from config.ini itself.
TEST_F(BarWindowTest, ExitStoresEverySetting) {
    BarWindow& bar = Bar();
    bar.Core().Play().Timer1Timer(); // shows word 2, next is index 2
    // Turns Delay and Exchange on; both are stored as -1 for on and 0 for off, as the table below
    // expects.
    Item("Menu303")->trigger();
    Item("Menu304")->trigger();
    bar.Core().Play().ApplySliderValue(SliderMode::PlayInterval, 3600);
    bar.Core().Play().ApplySliderValue(SliderMode::Transparency, 153);
    bar.Core().Play().ApplySliderValue(SliderMode::SpeakRate, -4);
    ApplySkin(1); // Exit stores the skin shown, chosen at start or in the skin chooser
    bar.ExitCommand();
    // The skin is shared by the whole process, so it is put back for the tests that follow. The
    // stored value was written before this and is not affected.
    ApplySkin(0);

    // The play mode and the replay count were not touched here, so their values show that Exit
    // writes unchanged settings back as they were.
    const std::pair<const char*, const char*> expected[] = {
        {"Init/DbName", "Small"},     {"Init/DBIndex", "2"},    {"Init/PlayMode", "0"},
        {"Init/DelayShow", "-1"},     {"Init/Exchange", "-1"},  {"Init/Big5Show", "0"},
        {"Opt/PlaySpeed", "3600"},    {"Opt/ReplayCount", "7"}, {"Opt/Transparent", "153"},
        {"Opt/PlaySpeakSpeed", "-4"}, {"Opt/SkinIndex", "1"},
    };
    for (const auto& [key, value] : expected) {
        // A key such as "Opt/PlaySpeed" splits into the section Opt and the name PlaySpeed.
        const QStringList parts = QString::fromLatin1(key).split(u'/');
        EXPECT_EQ(Config(parts[0].toLatin1().constData(), parts[1].toLatin1().constData()),
                  QLatin1String(value))
            << key;
    }
    EXPECT_FALSE(canvas_.Alive);
    EXPECT_FALSE(bar.Core().Play().Voice());
    EXPECT_EQ(speech_.Disconnects, 1);
    EXPECT_FALSE(bar.Core().Play().PlayTimer().isActive());
    EXPECT_TRUE(dialogs_.Messages.isEmpty());
}

TEST_F(BarWindowTest, ExitThatCannotStoreKeepsTheProgramWhole) {
    BarWindow& bar = Bar();
    Item("Menu302")->trigger();
    bar.Core().Play().Timer1Timer();
    // Keeps the title as the Secret display wrote it; finding the same text after the failed Exit
    // shows that it was neither restored nor written anew.
    const QString written = titles_.Windows[1];
    // Made read-only only now, after the fixture has written and read the file, so that nothing
    // but the saving at Exit fails.
    QFile::setPermissions(folder_.File(QStringLiteral("data/config.ini")),
                          QFile::ReadOwner | QFile::ReadGroup);
    bar.ExitCommand();
    ASSERT_EQ(dialogs_.Messages.size(), 1);
    EXPECT_EQ(dialogs_.Messages[0].BoxIcon, Dialogs::Icon::Warning);
    EXPECT_TRUE(dialogs_.Messages[0].Text.contains(QStringLiteral("config.ini")));
    // From here on every part that Exit would take down has to be untouched: tray icon, canvas,
    // timer, voice and title.
    EXPECT_TRUE(bar.TrayIconShown());
    EXPECT_TRUE(canvas_.Alive);
    EXPECT_TRUE(bar.Core().Play().PlayTimer().isActive());
    EXPECT_TRUE(bar.Core().Play().Voice());
    EXPECT_EQ(titles_.Windows[1], written); // Secret display goes on
}

// The first Exit that cannot store keeps the program (the file may be mended); the next one
// ends it, without a second message.
TEST_F(BarWindowTest, ASecondExitThatCannotStoreEndsTheProgram) {
    BarWindow& bar = Bar();
    QFile::setPermissions(folder_.File(QStringLiteral("data/config.ini")),
                          QFile::ReadOwner | QFile::ReadGroup);
    bar.ExitCommand();
    ASSERT_EQ(dialogs_.Messages.size(), 1);
    EXPECT_TRUE(bar.Core().Play().PlayTimer().isActive());
    // The file is still read-only, so this save cannot succeed either; the bar remembers the
    // earlier failure and ends.
    bar.ExitCommand();
    EXPECT_EQ(dialogs_.Messages.size(), 1);
    EXPECT_FALSE(bar.Core().Play().PlayTimer().isActive());
}

// A config.ini that was refused at start (a folder in its place): Exit says once that the
// settings could not be saved, ends the program, and leaves the folder as it is.
TEST_F(BarWindowTest, ExitWithARefusedConfigSaysSoOnceAndEnds) {
    const QString config = folder_.File(QStringLiteral("data/config.ini"));
    BarWindow& bar = Bar();
    // The fixture has already read the real file, so it is the saving that meets the folder. The
    // file has to go first, since a folder cannot be created under a name in use.
    QFile::remove(config);
    ASSERT_TRUE(QDir().mkpath(config));
    bar.ExitCommand();
    ASSERT_EQ(dialogs_.Messages.size(), 1);
    EXPECT_TRUE(dialogs_.Messages[0].Text.contains(QStringLiteral("could not be saved")))
        << dialogs_.Messages[0].Text.toStdString();
    EXPECT_FALSE(bar.Core().Play().PlayTimer().isActive());
    EXPECT_TRUE(QFileInfo(config).isDir());
}

// Unlike Exit, a termination request neither asks nor waits for a second try: the save fails, yet
// the borrowed title is given back and the play stops.
TEST_F(BarWindowTest, TerminationThatCannotStoreStillEndsWithTitlesRestored) {
    BarWindow& bar = Bar();
    Item("Menu302")->trigger();
    bar.Core().Play().Timer1Timer();
    QFile::setPermissions(folder_.File(QStringLiteral("data/config.ini")),
                          QFile::ReadOwner | QFile::ReadGroup);
    bar.TerminationRequested();
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << "nobody is there to answer";
    EXPECT_EQ(titles_.Windows[1], QStringLiteral("Editor"));
    EXPECT_FALSE(bar.TrayIconShown());
    EXPECT_FALSE(bar.Core().Play().PlayTimer().isActive());
}

TEST_F(BarWindowTest, SecretDisplayWritesTitlesAndGivesThemBack) {
    BarWindow& bar = Bar();
    bar.show();
    Item("Menu303")->trigger(); // Delay is clicked off on the way into Secret display
    Item("Menu302")->trigger();
    EXPECT_FALSE(Item("Menu303")->isChecked());
    EXPECT_FALSE(bar.isVisible());
    EXPECT_TRUE(bar.TrayIconShown());

    bar.Core().Play().Timer1Timer();
    // The title is made of the word, its pinyin in brackets, the meaning, five dashes and the
    // window's own title, which must be kept to be restored later.
    EXPECT_EQ(titles_.Windows[1], QStringLiteral("头发[tóufa]hair-----Editor"));
    EXPECT_EQ(speech_.Spoken.last(), QStringLiteral("tou2 fa5"));
    // Another window becomes active between two steps. The next step has to give the first window
    // its own title back before writing to the second, so at most one title is changed at a time.
    titles_.Active = 2;
    bar.Core().Play().Timer1Timer();
    EXPECT_EQ(titles_.Windows[1], QStringLiteral("Editor"));
    EXPECT_EQ(titles_.Windows[2], QStringLiteral("(一)点儿/一些[yīdiǎnr]a bit-----Terminal"));

    // Choosing the item again leaves the Secret display: the title returns, the bar shows and the
    // tray icon goes.
    Item("Menu302")->trigger();
    EXPECT_EQ(titles_.Windows[2], QStringLiteral("Terminal"));
    EXPECT_TRUE(bar.isVisible());
    EXPECT_FALSE(bar.TrayIconShown());
    EXPECT_TRUE(dialogs_.Messages.isEmpty());
}

TEST_F(BarWindowTest, ExitInSecretDisplayRestoresTheTitleAndStoresMode2) {
    BarWindow& bar = Bar();
    Item("Menu302")->trigger();
    bar.Core().Play().Timer1Timer();
    // Without a title actually written, the restoring checked below would pass for no reason.
    ASSERT_NE(titles_.Windows[1], QStringLiteral("Editor"));
    bar.ExitCommand();
    EXPECT_EQ(titles_.Windows[1], QStringLiteral("Editor"));
    // The configuration started with mode 0, so 2, the Secret display, has to come from the state
    // at Exit.
    EXPECT_EQ(Config("Init", "PlayMode"), QStringLiteral("2"));
    EXPECT_FALSE(bar.TrayIconShown());
}

TEST_F(BarWindowTest, SecretDisplayWithDelayStillMovesOn) {
    BarWindow& bar = Bar();
    Item("Menu302")->trigger();
    Item("Menu303")->trigger(); // switched on again inside Secret display
    // With Delay on, a step elsewhere waits for the second timer to reveal the meaning. Here two
    // steps must speak two different words with the delay timer idle, as a title shows everything
    // at once.
    bar.Core().Play().Timer1Timer();
    bar.Core().Play().Timer1Timer();
    EXPECT_EQ(speech_.Spoken,
              QStringList({QStringLiteral("tou2 fa5"), QStringLiteral("yi1 dian3r")}));
    EXPECT_FALSE(bar.Core().Play().DelayTimer().isActive());
}

TEST_F(BarWindowTest, SecretDisplayThatCannotWorkSaysSoOnce) {
    titles_.Reason = QStringLiteral("Window titles cannot be changed on Wayland.");
    BarWindow& bar = Bar();
    Item("Menu302")->trigger();
    // Two steps are taken so that a message repeated at every word would be caught.
    bar.Core().Play().Timer1Timer();
    bar.Core().Play().Timer1Timer();
    EXPECT_EQ(dialogs_.Texts(), QStringList{titles_.Reason});
    EXPECT_EQ(titles_.Windows[1], QStringLiteral("Editor"));
}

TEST_F(BarWindowTest, DesktopDisplayDrawsAndHandsOverToSecret) {
    BarWindow& bar = Bar();
    bar.show();
    Item("Menu301")->trigger();
    EXPECT_FALSE(bar.isVisible());
    ASSERT_TRUE(bar.TrayIconShown());
    // The offscreen test platform has no tray host: a handle keeps the program reachable.
    ASSERT_NE(bar.TrayHandle(), nullptr);
    EXPECT_TRUE(bar.TrayHandle()->isVisible());

    Item("Menu303")->trigger();
    bar.Core().Play().Timer1Timer();
    // The last two fields say that the leading text is Chinese (1) and that the meaning does not
    // follow yet (0), because Delay is on; the second timer then draws it as a separate call.
    EXPECT_EQ(canvas_.Calls, QStringList{QStringLiteral("Word:头发|tóufa|hair|1|0")});
    EXPECT_TRUE(bar.Core().Play().DelayTimer().isActive());
    bar.Core().Play().Timer2Timer();
    EXPECT_EQ(canvas_.Calls.last(), QStringLiteral("Explanation"));
    EXPECT_EQ(Find("l_Word")->text(), QStringLiteral("QVL词汇")); // the hidden bar is left alone

    Item("Menu302")->trigger();
    EXPECT_FALSE(Item("Menu301")->isChecked());
    EXPECT_TRUE(Item("Menu302")->isChecked());
    // The refresh clears the drawn word from the desktop when the Secret display takes over; the
    // bar stays hidden and the tray icon shown, as both displays need them so.
    EXPECT_EQ(canvas_.Calls.last(), QStringLiteral("Refresh"));
    EXPECT_FALSE(bar.isVisible());
    EXPECT_TRUE(bar.TrayIconShown());

    Item("Menu301")->trigger(); // and back: Secret is clicked off first
    EXPECT_FALSE(Item("Menu302")->isChecked());
    // The Desktop display is on again after the previous choice, so this one turns it off and
    // brings the bar back.
    Item("Menu301")->trigger();
    EXPECT_TRUE(bar.isVisible());
    EXPECT_FALSE(bar.TrayIconShown());
    EXPECT_EQ(bar.TrayHandle(), nullptr);
}

} // namespace
