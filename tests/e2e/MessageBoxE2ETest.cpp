// SPDX-License-Identifier: GPL-3.0-or-later
// End-to-end tests of message boxes on a plain X server with openbox and no compositor: a box
// raised from the keyboard in a tool window stands centred on that window with its body painted
// (read from the screen), and once it is closed with Enter the keys go to that window again, to
// the widget its check names.
#include "LingtideE2E.h"
#include "ScreenImage.h"

#include <cstdio>
#include <vector>

namespace {

struct BoxCase {
    const char* what;
    const char* menuKey; // opens the window
    const char* windowTitle;
    std::vector<const char*> raise; // keys (or text, quoted with ') that raise the box
    const char* boxTitle;
    std::vector<const char*> after; // keys after the box is closed with Enter
    const char* expected;           // what then stands in the focused box (select all, copy)
};

const BoxCase Cases[] = {
    // The word box filled, the pinyin box empty: Msg13 hands the focus to the pinyin box.
    {"vocabulary editor",
     "Menu403",
     "Make Your Own Vocabulary",
     {"'abc", "Return"},
     "Information",
     {"'xyz"},
     "xyz"},
    // An empty search: Msg01 puts the focus into the word box.
    {"search", "Menu402", "Search Vocabularies", {"Return"}, "Information", {"'xyz"}, "xyz"},
    // An empty word: Msg01 puts the focus on the word box.
    {"dictionary lookup",
     "Menu701",
     "Dictionary Lookup",
     {"Return"},
     "Information",
     {"'xyz"},
     "xyz"},
    // No translator set up: the warning hands the focus back to the source pane.
    {"translation", "Menu703", "Translate Text", {"'abc", "Tab", "space"}, "Warning", {}, "abc"},
};

class MessageBoxE2ETest : public LingtideE2E {
protected:
    QStringList ExtraTools() const override {
        return {QStringLiteral("xwininfo"), QStringLiteral("xprop"), QStringLiteral("xclip")};
    }

    // The share of black pixels inside the area on the screen, 0 to 1 (1 when unseen).
    double BlackShare(const QRect& area) const {
        const QImage screen = RootImage(x);
        const QRect inside = area.intersected(screen.rect());
        if (inside.isEmpty())
            return 1.0;
        int black = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x0 = inside.left(); x0 <= inside.right(); ++x0)
                black += (screen.pixel(x0, y) & 0xFFFFFFu) == 0 ? 1 : 0;
        }
        return double(black) / (double(inside.width()) * inside.height());
    }

    // Keys, or text where the entry starts with '.
    void Press(const std::vector<const char*>& keys) const {
        for (const char* key : keys) {
            if (key[0] == '\'')
                Type(QString::fromUtf8(key + 1));
            else
                Keys({QLatin1String(key)});
        }
    }

    // What the focused text box holds (all of it selected and copied), once it is what is
    // expected or after three seconds.
    QString FocusedText(const QString& expected) const {
        Keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
        QString text;
        WaitFor(
            [&] {
                text = x.Tool(QStringLiteral("xclip"),
                              {QStringLiteral("-o"), QStringLiteral("-selection"),
                               QStringLiteral("clipboard")});
                return text == expected;
            },
            3000);
        return text;
    }

    // The box with this title over the window: painted, and its frame centred on the window's.
    void ExpectCentredPaintedBox(XServer::WindowId window, const char* boxTitle, const char* what) {
        const XServer::WindowId box =
            WaitForWindow(QStringLiteral("^") + QLatin1String(boxTitle) + QStringLiteral("$"));
        ASSERT_NE(box, 0u) << what << ": the box shows";
        QRect boxFrame;
        const QRect windowFrame = x.FrameArea(window);
        EXPECT_TRUE(WaitFor(
            [&] {
                boxFrame = x.FrameArea(box);
                return (boxFrame.center() - windowFrame.center()).manhattanLength() <= 2;
            },
            3000))
            << what << ": box " << boxFrame.x() << ',' << boxFrame.y() << ' ' << boxFrame.width()
            << 'x' << boxFrame.height() << ", window " << windowFrame.x() << ',' << windowFrame.y()
            << ' ' << windowFrame.width() << 'x' << windowFrame.height();
        std::printf("box of %-18s at %d,%d %dx%d over %d,%d %dx%d\n", what, boxFrame.x(),
                    boxFrame.y(), boxFrame.width(), boxFrame.height(), windowFrame.x(),
                    windowFrame.y(), windowFrame.width(), windowFrame.height());
        double share = 1.0;
        EXPECT_TRUE(WaitFor(
            [&] {
                share = BlackShare(x.ClientArea(box));
                return share < 0.2;
            },
            4000))
            << what << ": " << int(share * 100) << "% of the box's body is black";
    }
};

TEST_F(MessageBoxE2ETest, BoxesStandCentredOnTheirWindowPaintedAndGiveTheKeysBack) {
    QProcess* lingtide = Start();
    const XServer::WindowId bar = WaitForBar();
    ASSERT_NE(bar, 0u);
    for (const BoxCase& c : Cases) {
        SCOPED_TRACE(c.what);
        ChooseItem(lingtide, bar, c.menuKey);
        const XServer::WindowId window =
            WaitForWindow(QStringLiteral("^") + QLatin1String(c.windowTitle) + QStringLiteral("$"));
        ASSERT_NE(window, 0u) << c.what << " opens";
        Press(c.raise);
        ExpectCentredPaintedBox(window, c.boxTitle, c.what);
        Keys({QStringLiteral("Return")});
        EXPECT_TRUE(WaitFor(
            [&] { return x.WaitForWindows(QLatin1String(c.boxTitle), 100).isEmpty(); }, 3000));
        Press(c.after);
        EXPECT_EQ(FocusedText(QLatin1String(c.expected)), QLatin1String(c.expected)) << c.what;
        x.Activate(window);
        Keys({QStringLiteral("Escape")});
        EXPECT_TRUE(WaitFor([&] { return x.ClientArea(window).isEmpty(); }, 5000))
            << c.what << " closes";
    }
}

TEST_F(MessageBoxE2ETest, SettingsFileAndChallengeDialogsStandCentredAndPainted) {
    QProcess* lingtide = Start();
    const XServer::WindowId bar = WaitForBar();
    ASSERT_NE(bar, 0u);

    // Desktop settings: Apply (the fourth stop of the tab order) tells Msg01.
    ChooseItem(lingtide, bar, "Menu606");
    const XServer::WindowId desk = WaitForWindow(QStringLiteral("^Desktop Display Settings$"));
    ASSERT_NE(desk, 0u);
    Keys({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
          QStringLiteral("space")});
    ExpectCentredPaintedBox(desk, "Information", "the desktop settings");
    Keys({QStringLiteral("Return"), QStringLiteral("Escape")});
    ASSERT_TRUE(WaitFor([&] { return x.ClientArea(desk).isEmpty(); }, 5000));

    // The conversion's Open (three stops back from the source pane) shows its file dialog.
    ChooseItem(lingtide, bar, "Menu704");
    const XServer::WindowId conversion = WaitForWindow(QStringLiteral("^Convert Chinese Script$"));
    ASSERT_NE(conversion, 0u);
    Keys({QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"),
          QStringLiteral("space")});
    // (Its title, "Open…", reaches xdotool's pattern only up to the ellipsis.)
    ExpectCentredPaintedBox(conversion, "Open.*", "the conversion's file dialog");
    Keys({QStringLiteral("Escape")});
    ASSERT_TRUE(WaitFor([&] { return x.WaitForWindows(QStringLiteral("^Open"), 100).isEmpty(); }));
    x.Activate(conversion);
    Keys({QStringLiteral("Escape")});
    ASSERT_TRUE(WaitFor([&] { return x.ClientArea(conversion).isEmpty(); }, 5000));

    // The challenge set-up: five words are fewer than the ten questions, so Apply tells Msg01.
    ChooseItem(lingtide, bar, "Menu702");
    const XServer::WindowId setup = WaitForWindow(QStringLiteral("^Word Challenge$"));
    ASSERT_NE(setup, 0u);
    Keys({QStringLiteral("Return")});
    ExpectCentredPaintedBox(setup, "Information", "the challenge set-up");
    Keys({QStringLiteral("Return")});
}

} // namespace
