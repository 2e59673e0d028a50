// SPDX-License-Identifier: GPL-3.0-or-later
// End-to-end tests of where windows open: every tool window's outer frame (title bar and
// borders, from _NET_FRAME_EXTENTS) starts at the bar's bottom edge with the bar's left edge; the
// word challenge's windows are centred on the screen; message boxes are centred on the window
// that raised them. The real Lingtide on a private display under openbox.
#include "LingtideE2E.h"

#include <algorithm>
#include <cstdio>

namespace {

enum class Where { BelowBar, Centred };

struct Opened {
    const char* key; // the menu item's caption key
    const char* what;
};

// Every window the bar's menu opens below the bar.
const Opened BelowBarWindows[] = {
    {"Menu107", "about box"},          {"Menu204", "word list"},
    {"Menu401", "vocabulary chooser"}, {"Menu402", "search"},
    {"Menu403", "vocabulary editor"},  {"Menu503", "bookmark editor"},
    {"Menu603", "slider popup"},       {"Menu606", "desktop settings"},
    {"Menu608", "preferences"},        {"Menu701", "dictionary lookup"},
    {"Menu703", "translation"},        {"Menu704", "script conversion"},
    {"Menu706", "progress"},           {"Menu705", "skin chooser"},
};

class WindowPlacementE2ETest : public LingtideE2E {
protected:
    QStringList ExtraTools() const override {
        return {QStringLiteral("xwininfo"), QStringLiteral("xprop")};
    }

    static QRect Screen() { return {0, 0, 1280, 800}; }

    // The window's frame once it stays put (a window may be moved once more after it maps).
    QRect SettledFrame(XServer::WindowId window) const {
        QRect last = x.FrameArea(window);
        WaitFor(
            [&] {
                const QRect now = x.FrameArea(window);
                const bool same = now == last;
                last = now;
                return same && !now.isEmpty();
            },
            3000);
        return last;
    }

    // Opens the window of this menu item, measures it and closes it with the window manager's
    // close (Alt+F4).
    QRect OpenAndMeasure(QProcess* lingtide, XServer::WindowId bar, const char* key) {
        const QList<XServer::WindowId> before = ManagedWindowsOf(lingtide);
        ChooseItem(lingtide, bar, key);
        const XServer::WindowId window = WaitForNewWindow(lingtide, before);
        if (!window)
            return {};
        const QRect frame = SettledFrame(window);
        Report(key, frame, x.ClientArea(window));
        x.Activate(window);
        Keys({QStringLiteral("alt+F4")});
        WaitFor([&] { return x.ClientArea(window).isEmpty(); }, 5000);
        return frame;
    }

    static void Report(const char* what, const QRect& frame, const QRect& client) {
        // The figures for the record: where each window stood.
        std::printf("placement %-20s frame %4d,%-4d %4dx%-4d client %4d,%-4d\n", what, frame.x(),
                    frame.y(), frame.width(), frame.height(), client.x(), client.y());
    }
};

TEST_F(WindowPlacementE2ETest, ToolWindowFramesStartAtTheBarsBottomEdge) {
    QProcess* lingtide = Start();
    const XServer::WindowId bar = WaitForBar();
    ASSERT_NE(bar, 0u);
    const QRect barArea = x.FrameArea(bar);
    ASSERT_FALSE(barArea.isEmpty());
    Report("bar", barArea, x.ClientArea(bar));

    for (const Opened& window : BelowBarWindows) {
        const QRect frame = OpenAndMeasure(lingtide, bar, window.key);
        ASSERT_FALSE(frame.isEmpty()) << window.what << " opens";
        // A window too large for the room below the bar is moved just as far as it must be to
        // stay on the screen.
        const int top =
            std::max(0, std::min(barArea.bottom() + 1, Screen().height() - frame.height()));
        const int left = std::max(0, std::min(barArea.left(), Screen().width() - frame.width()));
        EXPECT_EQ(frame.top(), top) << window.what;
        EXPECT_EQ(frame.left(), left) << window.what;
    }
}

// The set-up hides the bar and stands centred on the screen, as do the score history and the
// quiz it opens.
TEST_F(WindowPlacementE2ETest, ChallengeWindowsStandCentredOnTheScreen) {
    CopyStaged("data/LingtideLevel1.qvl");
    WriteConfig({{"Init", "DbName", QStringLiteral("LingtideLevel1")},
                 {"Vocab", "CipherKey", ShippedKey()}});
    QProcess* lingtide = Start();
    const XServer::WindowId bar = WaitForBar();
    ASSERT_NE(bar, 0u);
    const auto expectCentred = [&](XServer::WindowId window, const char* what) {
        ASSERT_NE(window, 0u) << what << " opens";
        const QRect frame = SettledFrame(window);
        Report(what, frame, x.ClientArea(window));
        EXPECT_EQ(frame.x(), (Screen().width() - frame.width()) / 2) << what;
        EXPECT_EQ(frame.y(), (Screen().height() - frame.height()) / 2) << what;
    };

    QList<XServer::WindowId> before = ManagedWindowsOf(lingtide);
    ChooseItem(lingtide, bar, "Menu702");
    const XServer::WindowId setup = WaitForNewWindow(lingtide, before);
    expectCentred(setup, "challenge set-up");

    // Apply has the focus: Tab reaches Score History.
    before = ManagedWindowsOf(lingtide);
    x.Activate(setup);
    Keys({QStringLiteral("Tab"), QStringLiteral("space")});
    const XServer::WindowId history = WaitForNewWindow(lingtide, before);
    expectCentred(history, "score history");
    Keys({QStringLiteral("alt+F4")});
    ASSERT_TRUE(WaitFor([&] { return x.ClientArea(history).isEmpty(); }, 5000));

    before = ManagedWindowsOf(lingtide);
    x.Activate(setup);
    Keys({QStringLiteral("shift+Tab"), QStringLiteral("Return")});
    expectCentred(WaitForNewWindow(lingtide, before), "quiz");
}

} // namespace
