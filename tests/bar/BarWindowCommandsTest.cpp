// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the bar's dragging, slider, top-most, help, update check, speech notices and tray
// handle.
#include "BarWindowFixture.h"
#include "WaitFor.h"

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
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives the bar through menu items, hand-built mouse events and direct timer calls, then compares
// the window with what the fixture's recorders logged. The fixture builds the window at the first
// call to Bar(), Item(), Menu() or Find(), so whatever the window receives at creation has to be
// set before that. Play steps come from calling Timer1Timer() instead of waiting: the vocabulary
// has three words and starts at index 1, so successive steps show index 1, 2 and then 0. Tests
// that loop over cases clear the recorders or put the bar back first, so no round sees the results
// of the one before. The KeepOnScreen test works on plain rectangles and needs no window.
struct DragCase {
    const char* name;
    QPoint by;
    QPoint expected;
};

// Every round starts at (100, 100), so an offset of -85 puts the left edge at 15, which snaps to
// 0, and -81 puts the top at 19, which snaps too. An offset of -80 gives exactly 20 and stays: the
// snapping distance is below 20, not up to it.
TEST_F(BarWindowTest, DraggingSnapsToTheScreenEdges) {
    BarWindow& bar = Bar();
    bar.show();
    Item("Menu605")->trigger();
    ASSERT_NE(bar.Tools().Find<SliderPopup>(), nullptr);
    const DragCase cases[] = {
        {"free", {50, 60}, {150, 160}},
        {"left edge at 15", {-85, 10}, {0, 110}},
        {"left edge at -40", {-140, 10}, {0, 110}},
        {"top edge at 19", {10, -81}, {110, 0}},
        {"top edge at 20 stays", {10, -80}, {110, 20}},
    };
    for (const DragCase& k : cases) {
        // No release is sent at the end of a round, so the fresh position and the new press are
        // what start the next drag cleanly.
        bar.move(100, 100);
        const QPointF grip(40, 10);
        QMouseEvent press(QEvent::MouseButtonPress, grip, Find("Image1")->mapToGlobal(grip),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Find("Image1"), &press);
        // The target is mapped to global coordinates while the bar is still at (100, 100); the
        // offset is therefore measured from the press and not from a bar that has already moved.
        const QPointF to = grip + QPointF(k.by);
        // For a move Qt reports no changing button and lists the held one in the buttons argument;
        // without the held left button this would be a hover and not a drag.
        QMouseEvent move(QEvent::MouseMove, to, Find("Image1")->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Find("Image1"), &move);
        EXPECT_EQ(bar.pos(), k.expected) << k.name;
        // The open popup has to travel with the bar, its top edge on the bar's bottom edge, also
        // when the bar snaps and so moves by a different amount than the mouse.
        EXPECT_EQ(bar.Tools().Find<SliderPopup>()->pos(), k.expected + QPoint(0, bar.height()))
            << k.name;
    }
}

TEST_F(BarWindowTest, PlayProgressHoldsThePlayUntilThePopupCloses) {
    BarWindow& bar = Bar();
    bar.show();
    Item("Menu201")->trigger(); // paused before: closing the popup plays again all the same
    Item("Menu604")->trigger();
    QPointer<SliderPopup> popup = bar.Tools().Find<SliderPopup>();
    ASSERT_FALSE(popup.isNull());
    EXPECT_TRUE(popup->isVisible());
    EXPECT_FALSE(bar.Core().Play().PlayTimer().isActive());
    // The slider ends at the word count, three here, and counts from 1: choosing 3 below makes the
    // next step show the third row, which has index 2.
    EXPECT_EQ(Child<QSlider>(popup.data(), "TrackBar1")->maximum(), 3);

    bar.OpenMenu(QPoint(300, 10)); // no menu while a tool window is visible
    EXPECT_FALSE(Menu().isVisible());

    Child<QSlider>(popup.data(), "TrackBar1")->setValue(3);
    popup->close();
    // The closed popup is deleted through a posted event. No event loop runs in the test body, so
    // the deletion has to be delivered by hand before the pointer can be seen to clear.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());
    EXPECT_EQ(bar.Tools().Find<SliderPopup>(), nullptr);
    EXPECT_FALSE(bar.Tools().AnyVisible());
    // Both the timer and the unchecked Pause item matter: play resumes although it was paused
    // before the popup opened, and the menu must agree with the timer.
    EXPECT_TRUE(bar.Core().Play().PlayTimer().isActive());
    EXPECT_FALSE(Item("Menu201")->isChecked());
    bar.Core().Play().Timer1Timer();
    EXPECT_EQ(Find("l_Word")->text(), QStringLiteral("(一)点儿/一些"));

    bar.OpenMenu(QPoint(300, 10));
    EXPECT_TRUE(Menu().isVisible());
    Menu().hide();
}

// In Qt, changing the window flags of a visible widget hides it, so after the toggle the bar must
// be visible again and exactly where it was.
TEST_F(BarWindowTest, TopmostDisplayTogglesTheFlagInPlace) {
    BarWindow& bar = Bar();
    bar.show();
    // A position away from the starting place, so that a bar put back at its default position
    // would fail the comparison.
    bar.move(200, 40);
    const QRect before = bar.geometry();
    Item("Menu607")->trigger();
    EXPECT_FALSE(bar.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.geometry(), before);
    Item("Menu607")->trigger();
    EXPECT_TRUE(bar.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(bar.geometry(), before);
}

// The recorder keeps the order of the calls, so one comparison proves both the targets and that
// each item opened exactly one of them.
TEST_F(BarWindowTest, HelpItemsOpenTheManualAndTheLinks) {
    Bar();
    Item("Menu101")->trigger();
    Item("Menu102")->trigger();
    Item("Menu106")->trigger();
    EXPECT_EQ(shell_.Opened, QStringList({folder_.File(QStringLiteral("help/index.html")),
                                          Lang(QStringLiteral("Common"), "FaqLink"),
                                          Lang(QStringLiteral("Common"), "HomeLink")}));
}

struct UpgradeCase {
    const char* name;
    QByteArray body;
    bool starts;
    const char* message; // [Main] key, or null
};

// The running version is 1.1.01, set in the fixture. Only 1.1.02 starts the updater; an equal or
// lower number gives the message Msg06 and starts nothing.
TEST_F(BarWindowTest, UpgradeStartsTheUpdaterOnlyForANewerRelease) {
    TestHttpServer server;
    SetConfigText(*context_, QStringLiteral("App"), QStringLiteral("UpdLink"),
                  server.Base() + u'/');
    server.ServePage("/version.ini.sig", "c2lnbmF0dXJl\n"); // the updater checks it
    Bar();
    const UpgradeCase cases[] = {
        {"newer", "[App]\r\nVersion=1.1.02\r\n", true, nullptr},
        {"the same", "[App]\r\nVersion=1.1.01\r\n", false, "Msg06"},
        {"older", "[App]\r\nVersion=1.0.99\r\n", false, "Msg06"},
    };
    for (const UpgradeCase& k : cases) {
        // The recorders live as long as the test, so without clearing them the start logged for
        // the newer release would be counted again in the next rounds.
        shell_.Started.clear();
        dialogs_.Messages.clear();
        server.ServePage("/version.ini", k.body);
        Item("Menu105")->trigger();
        EXPECT_EQ(shell_.Started.size(), k.starts ? 1 : 0) << k.name;
        if (k.starts) {
            // The recorder joins the program and its arguments with spaces, so the expected text
            // is the updater's path followed by its single argument, 1. Reading with value(0)
            // yields an empty string when nothing was started, so the check fails without a crash.
            EXPECT_EQ(shell_.Started.value(0), UpdaterPath(*context_) + QStringLiteral(" 1"))
                << k.name;
        }
        EXPECT_EQ(dialogs_.Texts(), k.message ? QStringList{Lang(Main, k.message)} : QStringList())
            << k.name;
    }

    // An updater that cannot be started is reported, not passed over in silence.
    shell_.CanStart = false;
    dialogs_.Messages.clear();
    server.ServePage("/version.ini", "[App]\r\nVersion=1.1.02\r\n");
    // The recorder logs the attempt and then returns false, so the bar gets as far as starting the
    // updater and has to report the refusal itself.
    Item("Menu105")->trigger();
    ASSERT_EQ(dialogs_.Messages.size(), 1);
    EXPECT_TRUE(dialogs_.Messages[0].Text.endsWith(QStringLiteral(" could not be started.")))
        << dialogs_.Messages[0].Text.toStdString();
    EXPECT_EQ(dialogs_.Messages[0].BoxIcon, Dialogs::Icon::Warning);
}

// The page is served without error but holds no version, so the failure comes from reading the
// answer and not from the connection.
TEST_F(BarWindowTest, UpgradeFailureAndASecondClickWhileWaiting) {
    TestHttpServer server;
    server.ServePage("/version.ini", "<html>not a release</html>");
    SetConfigText(*context_, QStringLiteral("App"), QStringLiteral("UpdLink"),
                  server.Base() + u'/');
    Bar();
    // Chosen again while the first request waits: nothing happens twice.
    server.BeforeAnswer = [this] { Item("Menu105")->trigger(); };
    Item("Menu105")->trigger();
    // One request and one message together show that the second choice was ignored and neither
    // queued nor run afterwards.
    EXPECT_EQ(server.paths.size(), 1);
    ASSERT_EQ(dialogs_.Messages.size(), 1);
    const QString text = dialogs_.Messages[0].Text;
    // The message is built from three parts: Msg05, a line break with the general error text, and
    // then the particular reason, which is checked separately below.
    EXPECT_TRUE(text.startsWith(Lang(Main, "Msg05") + QStringLiteral("\r\n") +
                                Lang(QStringLiteral("Common"), "ErrorMsg")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("not a release description"))) << text.toStdString();
    EXPECT_EQ(dialogs_.Messages[0].BoxIcon, Dialogs::Icon::Warning);
    EXPECT_TRUE(shell_.Started.isEmpty());
}

TEST_F(BarWindowTest, TheFirstWordShowsAsSoonAsTheBarAppears) {
    BarWindow& bar = Bar();
    bar.RestoreDisplayMode();
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(Find("l_Word")->text(), QStringLiteral("头发")); // DBIndex=1, not the placeholder
    EXPECT_EQ(speech_.Spoken, QStringList{QStringLiteral("tou2 fa5")});
    EXPECT_TRUE(bar.Core().Play().PlayTimer().isActive());
    // The index already points at the word to show next: index 1 is on display, so 2 is expected.
    // Exit stores this value as DBIndex.
    EXPECT_EQ(bar.Core().Play().PlayIndex(), 2);
}

TEST_F(BarWindowTest, AnOpenToolTipFollowsEachStep) {
    BarWindow& bar = Bar();
    bar.show();
    bar.Core().Play().Timer1Timer();
    QToolTip::showText(Find<QFrame>("Panel1")->mapToGlobal(QPoint(40, 10)),
                       Find<QFrame>("Panel1")->toolTip(), Find<QFrame>("Panel1"));
    // These two must hold before the step; with no tip open, the comparisons after it would say
    // nothing about a tip being refreshed.
    ASSERT_TRUE(QToolTip::isVisible());
    ASSERT_TRUE(QToolTip::text().contains(QStringLiteral("头发")));
    bar.Core().Play().Timer1Timer();
    EXPECT_EQ(QToolTip::text(), Find<QFrame>("Panel1")->toolTip());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("(一)点儿/一些")));
    // The tip counts words from 1 while the play index counts from 0, so index 2 reads as word 3.
    EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("Vocabulary: Small, word 3\n")));
    QToolTip::hideText();
}

// The tip ends with the first example sentence of the word on display, in the bar's script.
TEST_F(BarWindowTest, TheToolTipShowsTheFirstSentenceOfTheWordOnDisplay) {
    QStringList asked;
    // Set before Bar() because the fixture hands the function over while it builds the window. It
    // records each question, with " trad" added for the traditional script, and answers for one
    // word only.
    exampleOf_ = [&asked](const QString& word, bool traditional) {
        asked << word + (traditional ? QStringLiteral(" trad") : QString());
        return word == QStringLiteral("头发") ? QStringLiteral("Example: 我的头发 — my hair")
                                              : QString();
    };
    BarWindow& bar = Bar();
    bar.Core().Play().Timer1Timer();
    const QString tip = Find<QFrame>("Panel1")->toolTip();
    EXPECT_TRUE(tip.contains(QStringLiteral("头发 [")));
    EXPECT_TRUE(tip.endsWith(QStringLiteral("\n\nExample: 我的头发 — my hair")))
        << tip.toStdString();
    bar.Core().Play().SetTraditional(true);
    // This step moves on to the next word, for which the function returns an empty string; the tip
    // must then leave out the whole example part, not show an empty one.
    bar.Core().Play().Timer1Timer();
    EXPECT_FALSE(Find<QFrame>("Panel1")->toolTip().contains(QStringLiteral("Example:")));
    EXPECT_TRUE(asked.last().endsWith(QStringLiteral(" trad")));
}

// Muting pauses the output but words are still handed to speech, so a backlog builds up. Unmuting
// has to throw it away, or the old words would be spoken late and out of step with the bar.
TEST_F(BarWindowTest, UnmutingDropsWhatWasQueuedWhileMuted) {
    BarWindow& bar = Bar();
    Item("Menu203")->trigger();
    bar.Core().Play().Timer1Timer();
    bar.Core().Play().Timer1Timer();
    ASSERT_EQ(speech_.Spoken.size(), 2); // handed over while muted: the backlog
    // A volume set directly on the recorder, so that the value restored after the disconnect has
    // to be the current one.
    speech_.SetVolume(60);
    // Cleared so that the list compared below holds just the calls made by the unmuting.
    speech_.Calls.clear();
    Item("Menu203")->trigger();
    // The queue goes, the voice, rate and volume stay, and only then the sound comes back.
    EXPECT_EQ(
        speech_.Calls,
        QStringList({QStringLiteral("Disconnect"), QStringLiteral("SetVoice:sit/cmn-Latn-pinyin"),
                     QStringLiteral("SetRate:3"), QStringLiteral("SetVolume:60"),
                     QStringLiteral("Resume")}));
    EXPECT_FALSE(speech_.Paused);
    EXPECT_EQ(speech_.Rate(), 3);
    EXPECT_EQ(speech_.Volume(), 60);
    bar.Core().Play().Timer1Timer();
    // The two muted steps showed index 1 and 2, so this one wraps round to index 0, the first row.
    // It proves that new words are spoken again after the queue was dropped.
    EXPECT_EQ(speech_.Calls.last(), QStringLiteral("Speak:ni3 hao3"));
}

TEST_F(BarWindowTest, MissingSoundOutputOrPinyinVoiceIsToldOnce) {
    const struct {
        const char* name;
        bool device;
        QList<VoiceInfo> voices;
        QStringList expected;
    } cases[] = {
        {"device", true, {CharacterVoice(), PinyinVoice()}, {}},
        {"no device", false, {PinyinVoice()}, {Lang(Main, "NoSound")}},
        {"characters only", true, {CharacterVoice()}, {Lang(Main, "NoPinyinVoice")}},
        {"both", false, {CharacterVoice()}, {Lang(Main, "NoPinyinVoice"), Lang(Main, "NoSound")}},
    };
    for (const auto& c : cases) {
        dialogs_.Messages.clear();
        // The notices are given once for each window, so every case needs a new one. The old bar
        // goes before the recorder's voices and device change, and Bar() then builds the next from
        // the new values.
        bar_.reset();
        speech_.AudioOutput = c.device;
        speech_.VoiceList = c.voices;
        BarWindow& bar = Bar();
        // This already shows and speaks the first word, yet no notice may appear: the notices wait
        // until the user reaches for a speech command.
        bar.RestoreDisplayMode();
        EXPECT_TRUE(dialogs_.Messages.isEmpty()) << c.name << ": nothing at start";
        // Four commands that concern speech, of which just the first may bring up the notices.
        // When both are due, the one about the voice comes before the one about the sound output.
        Item("Menu203")->trigger(); // Mute, Speaking Rate, Voice Volume, Mute again
        Item("Menu601")->trigger();
        // Each slider popup is closed before the next command, so that the following Find() cannot
        // return the earlier one.
        bar.Tools().Find<SliderPopup>()->close();
        Item("Menu602")->trigger();
        bar.Tools().Find<SliderPopup>()->close();
        Item("Menu203")->trigger();
        EXPECT_EQ(dialogs_.Texts(), c.expected) << c.name << ": once per run";
        for (const auto& message : dialogs_.Messages)
            EXPECT_EQ(message.BoxIcon, Dialogs::Icon::Warning) << c.name;
        // Deletes the popups closed in this round before the next one replaces the bar.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(BarWindowTest, AnAddressThatCannotBeOpenedIsNamed) {
    Bar();
    // The shell still records the address but reports failure, so the message comes from the bar's
    // handling of the returned value.
    shell_.Opens = false;
    Item("Menu101")->trigger();
    Item("Menu106")->trigger();
    const QString manual = folder_.File(QStringLiteral("help/index.html"));
    const QString home = Lang(QStringLiteral("Common"), "HomeLink");
    ASSERT_EQ(dialogs_.Messages.size(), 2);
    EXPECT_EQ(dialogs_.Texts(), QStringList({FormatText(Lang(Main, "OpenFailed"), {manual}),
                                             FormatText(Lang(Main, "OpenFailed"), {home})}));
    EXPECT_TRUE(dialogs_.Texts()[0].contains(manual));
    EXPECT_EQ(dialogs_.Messages[0].BoxIcon, Dialogs::Icon::Warning);

    shell_.Opens = true;
    Item("Menu102")->trigger();
    EXPECT_EQ(dialogs_.Messages.size(), 2) << "no message when the address opens";
}

TEST(KeepOnScreen, KeepsAGrabbablePartOnSomeScreen) {
    // The screens lie side by side and differ in height: x runs from 0 to 3200 with the border at
    // 1920, and the lower limit is 1080 on the left and 1024 on the right.
    const QList<QRect> twoScreens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    // The rule is that 80 pixels of the width and the full height stay visible. At x 3100 a width
    // of 100 remains and the bar stays; at 3150 only 50 remain, so it moves to 3120. To the left,
    // a bar 300 wide stops at -220, which again leaves 80. A bar 50 wide is narrower than the
    // limit and has to be visible whole, hence 800 - 50 = 750.
    const struct {
        const char* name;
        QRect bar;
        QList<QRect> screens;
        QPoint expected;
    } cases[] = {
        {"inside", QRect(100, 100, 300, 26), twoScreens, {100, 100}},
        {"across both screens", QRect(1800, 0, 300, 26), twoScreens, {1800, 0}},
        {"off the right edge", QRect(3300, 50, 300, 26), twoScreens, {3200 - 80, 50}},
        {"partly off the right edge", QRect(3100, 50, 300, 26), twoScreens, {3100, 50}},
        {"too little left to grab", QRect(3150, 50, 300, 26), twoScreens, {3200 - 80, 50}},
        {"below the taller screen", QRect(2000, 1100, 300, 26), twoScreens, {2000, 1024 - 26}},
        {"below the shorter screen", QRect(500, 1070, 300, 26), twoScreens, {500, 1080 - 26}},
        {"left of everything", QRect(-500, 10, 300, 26), twoScreens, {80 - 300, 10}},
        {"screen shrank", QRect(1826, 0, 293, 26), {QRect(0, 0, 800, 600)}, {800 - 80, 0}},
        {"narrower than the grab", QRect(900, 0, 50, 26), {QRect(0, 0, 800, 600)}, {750, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeepOnScreen(c.bar, c.screens, 80), c.expected) << c.name;
}

TEST_F(BarWindowTest, ABarPlacedForALargerScreenStartsOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Changed before Bar() so that the window is placed for a screen four times as wide as the
    // real one; the start must still bring it wholly into view.
    context_->ScreenWidth = screen.width() * 4; // read when the screen was wider
    BarWindow& bar = Bar();
    bar.RestoreDisplayMode();
    EXPECT_TRUE(screen.contains(bar.geometry())) << bar.x() << ',' << bar.y();

    // Dragged far to the right, a part to grab it by stays on the screen.
    const QPointF grip(40, 10);
    QMouseEvent press(QEvent::MouseButtonPress, grip, Find("Image1")->mapToGlobal(grip),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Find("Image1"), &press);
    const QPointF to = grip + QPointF(screen.width() * 2, screen.height() * 2);
    QMouseEvent move(QEvent::MouseMove, to, Find("Image1")->mapToGlobal(to), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Find("Image1"), &move);
    // QRect::right() is the last pixel inside, one less than left plus width, hence the + 1. On a
    // screen 800 wide starting at 0 this gives 799 + 1 - 80 = 720.
    EXPECT_EQ(bar.pos(), QPoint(screen.right() + 1 - 80, screen.bottom() + 1 - bar.height()));
}

TEST_F(BarWindowTest, TheHandleWithoutATrayShowsTheWordBringsTheBarBackAndDrags) {
    BarWindow& bar = Bar();
    bar.show();
    // Switches to the Desktop display, which hides the bar. With no tray to hold an icon, the
    // handle is the way back to it.
    Item("Menu301")->trigger();
    QWidget* handle = bar.TrayHandle();
    ASSERT_NE(handle, nullptr);
    bar.Core().Play().Timer1Timer();
    EXPECT_EQ(handle->toolTip(), QStringLiteral("Vocabulary: Small, word 2\n\n头发 [tóufa]\nhair"));
    // The pointer resting on the handle shows its tip.
    QTest::mouseMove(handle, QPoint(10, 10));
    QTest::mouseMove(handle, QPoint(12, 12));
    // Qt shows a tip only after the pointer has rested for a moment, so the state is polled and
    // not checked at once.
    EXPECT_TRUE(WaitFor([&] {
        return QToolTip::isVisible() && QToolTip::text() == handle->toolTip();
    })) << "tool tip shown: "
        << QToolTip::isVisible();
    QToolTip::hideText();

    // Builds the event as Qt would: a move names no changing button, while a press or release
    // names the left one. The buttons argument is the state after the event, so it is empty for a
    // release.
    const auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        const QPointF local(at);
        QMouseEvent event(type, local, handle->mapToGlobal(local),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &event);
    };
    const QPoint before = handle->pos();
    mouse(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    mouse(QEvent::MouseMove, {40, 30}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {40, 30}, Qt::NoButton);
    // Runs whatever the release may have posted, so that a click handled late would still be
    // caught by the next checks.
    QCoreApplication::processEvents();
    // The pointer goes from (10, 10) to (40, 30), a shift of (30, 20), and the handle must move by
    // just that.
    EXPECT_EQ(handle->pos(), before + QPoint(30, 20)) << "a drag moves the handle";
    EXPECT_FALSE(bar.isVisible()) << "and does not count as a click";

    // The click gets rid of the handle, so it is watched through a QPointer. TrayHandle() is null
    // at once, while the object itself lives until its deferred deletion is delivered at the end.
    QPointer<QWidget> clicked = handle;
    mouse(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {10, 10}, Qt::NoButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.Core().Play().Options().Display, DisplayMode::Bar);
    EXPECT_FALSE(Item("Menu301")->isChecked());
    EXPECT_EQ(bar.TrayHandle(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(clicked.isNull());
}

} // namespace

namespace {

// The bar's answers: the I Know It item, the Again key while the bar has the focus, and the two
// controls, each rating the word on the bar once; the controls open the bar, before its text.
TEST_F(BarWindowTest, AnswersOnTheBarRateTheWordShown) {
    BarWindow& bar = Bar();
    bar.show();
    bar.activateWindow();
    // The Again key works through the window's focus, so the test cannot go on until the window is
    // really active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&bar));
    BarLearning& learning = bar.Core().Learning();
    ASSERT_TRUE(learning.HasStore());
    auto* know = Find<QToolButton>("btnKnow");
    auto* again = Find<QToolButton>("btnAgain");
    ASSERT_TRUE(know && again);
    EXPECT_EQ(know->toolTip(), Lang(QStringLiteral("Learn"), "Know"));
    EXPECT_EQ(again->toolTip(), Lang(QStringLiteral("Learn"), "Again"));
    EXPECT_TRUE(Item("Menu206")->isVisible());
    EXPECT_EQ(Item("Menu206")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
    EXPECT_FALSE(know->isEnabled()) << "nothing to rate before the first word";

    // Stops the play timer, so that the word changes only at the explicit steps below and each
    // answer lands on the expected word.
    bar.Core().Play().PausePlay();
    // The rating given to a word (answers of one millisecond are listed by word, not by time).
    const auto rating = [&](const QString& word) {
        for (const ReviewEntry& entry : learning.Store()->ReviewLog())
            if (entry.Word == word)
                return entry.Rating;
        return 0;
    };
    const auto card = [&](const QString& word) {
        return learning.Store()->Card(QStringLiteral("Small"), word).value_or(FsrsCard());
    };
    // Looks the label's text up among the words being played, so a placeholder gives an empty
    // string and is not mistaken for a word.
    const auto shownWord = [&] {
        const qsizetype at = bar.Core().Play().Words().indexOf(Find("l_Word")->text());
        return at < 0 ? QString() : bar.Core().Play().Words()[at];
    };
    bar.Core().Play().Timer1Timer();
    const QString first = shownWord();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(know->isEnabled());
    const QRect text = Find("l_comm")->geometry();
    EXPECT_LE(again->x() + again->width(), Find("l_Word")->x()) << "the controls come first";
    EXPECT_LE(again->x() + again->width(), text.x());
    EXPECT_GE(know->y(), 0);
    EXPECT_LE(know->y() + know->height(), bar.height());

    Item("Menu206")->trigger();
    EXPECT_EQ(learning.Store()->ReviewLog().size(), 1u);
    EXPECT_EQ(card(first).State, CardState::Learning);
    // Steps count from 0, so 1 is the second one.
    EXPECT_EQ(card(first).Step, 1) << "Good moves a new card to its second step";
    Item("Menu206")->trigger();
    EXPECT_EQ(learning.Store()->ReviewLog().size(), 1u) << "one answer per word shown";
    // The control stays disabled until the next step shows another word, which is what allows a
    // new answer.
    EXPECT_FALSE(know->isEnabled());

    bar.Core().Play().Timer1Timer();
    const QString second = shownWord();
    QTest::keyClick(&bar, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(learning.Store()->ReviewLog().size(), 2u);
    EXPECT_EQ(rating(second), 1);

    bar.Core().Play().Timer1Timer();
    const QString third = shownWord();
    again->click();
    ASSERT_EQ(learning.Store()->ReviewLog().size(), 3u);
    EXPECT_EQ(rating(third), 1);
    // Checked last to show that the two later answers left the first word's rating alone.
    EXPECT_EQ(rating(first), 3);
    EXPECT_TRUE(dialogs_.Messages.isEmpty());
}

} // namespace
