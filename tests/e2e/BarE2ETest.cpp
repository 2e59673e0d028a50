// SPDX-License-Identifier: GPL-3.0-or-later
// End-to-end tests: the real Lingtide in a temporary program folder on a private X display,
// watched from outside with xdotool, xprop and xwd.
#include "LingtideE2E.h"

#include <QElapsedTimer>

namespace {

// Starts the program in each test, finds its windows from outside and checks what an X client or
// the saved config file shows. Set-up stores Exchange as -1 first, because a test's settings have
// to be in the file before Start. The tests then wait for a window or a state, act on it with
// keys, clicks or a termination request, and wait again, since the program runs in its own process
// and answers late. Settings stored at exit are read only once the program has ended.
class BarE2ETest : public LingtideE2E {
protected:
    QStringList ExtraTools() const override {
        return {QStringLiteral("xprop"), QStringLiteral("xmessage")};
    }
    void SetUp() override {
        LingtideE2E::SetUp();
        // A skip or a fatal failure in the base set-up returns only from that function, so control
        // still arrives here; without this test the config would be written after a failed set-up.
        if (!IsSkipped() && !HasFatalFailure())
            WriteConfig({{"Init", "Exchange", QStringLiteral("-1")}});
    }
};

TEST_F(BarE2ETest, BarAppearsAfterTheSplashOnTopAndItsWordsChange) {
    QElapsedTimer clock;
    // Started before the process, so the time covers the whole launch; 1900 leaves 100 ms of slack
    // under the two seconds.
    clock.start();
    QProcess* lingtide = Start();
    const QList<XServer::WindowId> bars = x.WaitForWindows(BarTitle(), 10000);
    ASSERT_EQ(bars.size(), 1);
    EXPECT_GE(clock.elapsed(), 1900) << "the splash comes first, for two seconds";
    // Asks xprop anew at each call, so the polling below sees changes.
    const auto state = [&] {
        return x.Tool(QStringLiteral("xprop"),
                      {QStringLiteral("-id"), QString::number(bars[0]),
                       QStringLiteral("_NET_WM_STATE"), QStringLiteral("_NET_WM_DESKTOP")});
    };
    EXPECT_TRUE(state().contains(QLatin1String("_NET_WM_STATE_ABOVE")));
    // On every workspace: the sticky state, or (openbox has no such state) desktop 0xFFFFFFFF.
    EXPECT_TRUE(WaitFor(
        [&] {
            // One snapshot serves both checks; 4294967295 is 0xFFFFFFFF in decimal.
            const QString now = state();
            return now.contains(QLatin1String("_NET_WM_STATE_STICKY")) ||
                   now.contains(QLatin1String("_NET_WM_DESKTOP(CARDINAL) = 4294967295"));
        },
        5000))
        << state().toStdString();

    // One word per play interval (1.5 s): what the bar shows changes from step to step. The
    // first change may be the bar's first paint, so three changes make at least two steps.
    ASSERT_TRUE(WaitForSteps(bars[0], 3));

    ASSERT_TRUE(Terminate(lingtide));
    // Three changes less a possible first paint leave two steps, hence the lower bound of 2.
    EXPECT_GE(Config().ReadInt(QStringLiteral("Init"), QStringLiteral("DBIndex")), 2)
        << "a termination request saves the position as Exit does";
}

TEST_F(BarE2ETest, SecondStartOfTheSameVersionOnlyShowsTheRunMessage) {
    QProcess* first = Start();
    ASSERT_EQ(x.WaitForWindows(BarTitle(), 10000).size(), 1);
    // Only started once the first bar is up, so the first instance is surely running.
    QProcess* second = Start();
    const QList<XServer::WindowId> boxes = x.WaitForWindows(QStringLiteral("^Warning$"), 8000);
    ASSERT_EQ(boxes.size(), 1) << "the run message";
    // Keys names no window, so the box has to be active before Return is sent.
    x.Activate(boxes[0]);
    Keys({QStringLiteral("Return")});
    // The exit code means something only after the process has finished.
    ASSERT_TRUE(second->waitForFinished(8000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_EQ(x.WaitForWindows(BarTitle(), 1000).size(), 1) << "no second bar";
    EXPECT_TRUE(Terminate(first));
}

TEST_F(BarE2ETest, SecretDisplayWritesIntoTheActiveTitleAndRestoresItAtExit) {
    WriteConfig(
        {{"Init", "Exchange", QStringLiteral("-1")}, {"Init", "PlayMode", QStringLiteral("2")}});
    const XServer::WindowId target =
        x.OpenWindow(QStringLiteral("lingtidetarget"), QStringLiteral("Target Window"));
    ASSERT_NE(target, 0u);
    // The title is written into the active window, so the target takes the focus before the
    // program starts.
    ASSERT_TRUE(x.Activate(target));

    QProcess* lingtide = Start();
    QString title;
    ASSERT_TRUE(WaitFor(
        [&] {
            // Kept outside the lambda: the last title read is compared below and printed on
            // failure.
            title = x.Title(target);
            return title.endsWith(QLatin1String("-----Target Window"));
        },
        10000))
        << title.toStdString();
    bool known = false;
    // Any of the words may be showing at that moment. Meaning "bank", pinyin "yin hang" and word
    // 银行 would give "bank[yinhang]银行-----Target Window".
    for (const Word& w : DefaultWords()) {
        known = known ||
                // The pinyin as it is written: these words' syllables simply joined.
                title == QString::fromUtf8(w.meaning) + u'[' +
                             QString::fromUtf8(w.pinyin).remove(u' ') + u']' +
                             QString::fromUtf8(w.word) + QStringLiteral("-----Target Window");
    }
    EXPECT_TRUE(known) << "explanation first (Exchange is on), then [pinyin], then the word: "
                       << title.toStdString();
    EXPECT_TRUE(x.WaitForWindows(BarTitle(), 500).isEmpty()) << "no bar in Secret display";

    ASSERT_TRUE(Terminate(lingtide));
    EXPECT_EQ(x.Title(target), QStringLiteral("Target Window"));
    // The match includes the property's type, so the title must be back as a plain STRING, not
    // merely with the same text.
    EXPECT_TRUE(
        x.Properties(target).contains(QLatin1String("WM_NAME(STRING) = \"Target Window\"")));
    EXPECT_EQ(Config().ReadInt(QStringLiteral("Init"), QStringLiteral("PlayMode")), 2);
}

TEST_F(BarE2ETest, ExitFromTheMenuStoresTheSettings) {
    QProcess* lingtide = Start();
    const QList<XServer::WindowId> bars = x.WaitForWindows(BarTitle(), 10000);
    ASSERT_EQ(bars.size(), 1);
    ASSERT_TRUE(WaitForSteps(bars[0], 2));
    ExitFromMenu(lingtide, bars[0]);

    const IniFile config = Config();
    EXPECT_EQ(config.ReadString(QStringLiteral("Init"), QStringLiteral("DbName")),
              QStringLiteral("E2E"));
    // Two changes less a possible first paint prove one step.
    EXPECT_GE(config.ReadInt(QStringLiteral("Init"), QStringLiteral("DBIndex")), 1);
    EXPECT_EQ(config.ReadInt(QStringLiteral("Init"), QStringLiteral("PlayMode")), 0);
    // Compared as text: the switch that is on must be stored as -1, while the two below are 0.
    EXPECT_EQ(config.ReadString(QStringLiteral("Init"), QStringLiteral("Exchange")),
              QStringLiteral("-1"));
    EXPECT_EQ(config.ReadString(QStringLiteral("Init"), QStringLiteral("DelayShow")),
              QStringLiteral("0"));
    EXPECT_EQ(config.ReadString(QStringLiteral("Init"), QStringLiteral("Big5Show")),
              QStringLiteral("0"));
    EXPECT_EQ(config.ReadInt(QStringLiteral("Opt"), QStringLiteral("PlaySpeed")), 1500);
    EXPECT_EQ(config.ReadInt(QStringLiteral("Opt"), QStringLiteral("Transparent")), 230);
    EXPECT_EQ(config.ReadInt(QStringLiteral("Opt"), QStringLiteral("ReplayCount")), 1);
    EXPECT_EQ(config.ReadInt(QStringLiteral("Opt"), QStringLiteral("SkinIndex")), 0);
}

// While a tool window is open the bar's menu stays shut, but the right-click is not dead: it
// brings that window forward from behind another program's window.
TEST_F(BarE2ETest, RightClickWhileAToolWindowIsOpenBringsItForward) {
    QProcess* lingtide = Start();
    const XServer::WindowId bar = WaitForBar();
    ASSERT_NE(bar, 0u);
    ChooseItem(lingtide, bar, "Menu606");
    const XServer::WindowId settings = WaitForWindow(QStringLiteral("^Desktop Display Settings$"));
    ASSERT_NE(settings, 0u);
    const XServer::WindowId other = x.OpenWindow(QStringLiteral("other"), QStringLiteral("Other"));
    ASSERT_NE(other, 0u);
    x.Activate(other);
    // The id is printed in decimal with a line end; output that is no number becomes 0, which
    // matches neither window.
    const auto active = [&] {
        return x.Tool(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")})
            .trimmed()
            .toULongLong();
    };
    // Without this wait the settings window could still be active from its opening, and the last
    // check would pass without the click doing anything.
    ASSERT_TRUE(WaitFor([&] { return active() == other; }, 5000));

    RightClick(bar, 60, 12);
    EXPECT_TRUE(WaitFor([&] { return active() == settings; }, 5000))
        << "active: " << active() << ", settings: " << settings;
}

// Escape closes the slider popup, which has no frame and no close box of its own.
TEST_F(BarE2ETest, EscapeClosesTheSliderPopup) {
    QProcess* lingtide = Start();
    const XServer::WindowId bar = WaitForBar();
    ASSERT_NE(bar, 0u);
    // The popup is recognised by the number of visible windows, so the count is taken before it
    // opens.
    const int before = VisibleWindowsOf(lingtide);
    ChooseItem(lingtide, bar, "Menu605"); // Transparency
    // Escape must wait for the popup; otherwise the count would still equal the old one and the
    // final check would prove nothing.
    ASSERT_TRUE(WaitFor([&] { return VisibleWindowsOf(lingtide) > before; }, 5000));
    Keys({QStringLiteral("Escape")});
    EXPECT_TRUE(WaitFor([&] { return VisibleWindowsOf(lingtide) == before; }, 5000))
        << VisibleWindowsOf(lingtide) << " windows, " << before << " before";
}

} // namespace
