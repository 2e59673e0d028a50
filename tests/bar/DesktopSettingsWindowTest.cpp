// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the desktop display settings window, offscreen.
#include "DesktopSettingsWindow.h"
#include "BarHosts.h"
#include "FindChild.h"
#include "IniFile.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Plays the desktop behind the settings window: it hands out one placement and keeps whatever it
// is given. A test can so tell a change that lives only in the window from one that Apply has
// passed on.
class CountingDesktop : public DesktopHost {
public:
    DesktopPlacement CurrentPlacement() const override { return placement; }
    void UsePlacement(const DesktopPlacement& used) override {
        placement = used;
        ++refreshes;
    }
    // Left, top and font colour. The colour is 0x00BBGGRR, so 0x00FFFF is yellow: blue 0, green
    // 255, red 255.
    DesktopPlacement placement{100, 120, 0x00FFFF};
    // Goes up once for each UsePlacement call, so 1 after Apply also shows that Reset, the chooser
    // and the slider did not touch the host.
    int refreshes = 0;
};

class DesktopSettingsWindowTest : public ::testing::Test {
protected:
    DesktopSettingsWindowTest() : context(folder.Path()) {
        // Written before the language file is opened. The captions are made up here, which lets
        // the tests compare with plain text.
        folder.Write(QStringLiteral("lang/English.lng"),
                     "[Desktop]\r\nDeskWin=Desktop Settings\r\nXPos=Left:\r\nYPos=Top:\r\n"
                     "FontColor=Colour:\r\nApply=Apply\r\nReset=Reset\r\nMsg01=Saved.\r\n"
                     "[Common]\r\nClose=Close\r\n");
        context.OpenLanguageFile(QStringLiteral("en"));
        context.OpenConfigFile();
        // The sliders take their maxima from this size, and the 320 by 200 preview is a quarter of
        // it each way.
        context.ScreenWidth = 1280;
        context.ScreenHeight = 800;
        context.InfoCaption = QStringLiteral("Information");
    }

    // Must stay above context, which is constructed from its path: members are initialised in the
    // order they are declared.
    TestProgramFolder folder;
    ProgramContext context;
    CountingDesktop host;
    ScriptedDialogs dialogs;
};

TEST_F(DesktopSettingsWindowTest, DesktopSettingsShowResetChooseAndApply) {
    auto* desk = new DesktopSettingsWindow(host, context, dialogs, nullptr);
    desk->show();
    EXPECT_EQ(desk->windowTitle(), QStringLiteral("Desktop Settings"));
    EXPECT_EQ(Child<QSlider>(desk, "TrackBar1")->maximum(), 1280);
    EXPECT_EQ(Child<QSlider>(desk, "TrackBar2")->maximum(), 800);
    EXPECT_EQ(Child<QLabel>(desk, "XValLabel")->text(), QStringLiteral("100"));
    EXPECT_EQ(Child<QLabel>(desk, "YValLabel")->text(), QStringLiteral("120"));
    EXPECT_EQ(Child<QWidget>(desk, "PaintBox1")->size(), QSize(320, 200));
    EXPECT_EQ(Child<QLabel>(desk, "XPosLabel")->buddy(), Child<QSlider>(desk, "TrackBar1"));
    EXPECT_EQ(Child<QLabel>(desk, "ColorLabel")->buddy(), Child<QLineEdit>(desk, "Edit1"));
    EXPECT_TRUE(Child<QPushButton>(desk, "ApplyBtn")->isDefault());

    // Reset: a fifth across, 200 above the middle, red; nothing stored yet.
    Child<QPushButton>(desk, "ResetBtn")->click();
    // 1280 / 5 = 256 from the left and 800 / 2 - 200 = 200 from the top.
    EXPECT_EQ(desk->Placement(), (DesktopPlacement{256, 200, 0x0000FF}));
    EXPECT_EQ(Child<QLabel>(desk, "XValLabel")->text(), QStringLiteral("256"));
    EXPECT_EQ(host.placement, (DesktopPlacement{100, 120, 0x00FFFF}));

    // The chooser starts at the swatch colour; cancelling keeps it, a colour replaces it.
    QTest::keyClick(Child<QLineEdit>(desk, "Edit1"), Qt::Key_Space);
    // No colour is queued yet, so this first chooser counts as cancelled.
    EXPECT_EQ(dialogs.ColourStarts.value(0), QColor(255, 0, 0));
    EXPECT_EQ(desk->Placement().FontColor, 0x0000FF);
    dialogs.Colours.enqueue(QColor(0x11, 0x22, 0x33));
    QTest::keyClick(Child<QLineEdit>(desk, "Edit1"), Qt::Key_Space);
    // Red 0x11 goes to the lowest byte and blue 0x33 to the highest, which reverses the order in
    // which QColor takes them.
    EXPECT_EQ(desk->Placement().FontColor, 0x332211) << "stored as 0x00BBGGRR";

    // Moves only the left edge; the top of 200 that Apply stores still comes from Reset.
    Child<QSlider>(desk, "TrackBar1")->setValue(300);
    Child<QPushButton>(desk, "ApplyBtn")->click();
    EXPECT_EQ(host.placement, (DesktopPlacement{300, 200, 0x332211}));
    // Opened from its path after Apply, so the values read are those stored in the file.
    const IniFile config(context.ConfigPath());
    EXPECT_EQ(config.ReadInt(QStringLiteral("Opt"), QStringLiteral("XPos")), 300);
    EXPECT_EQ(config.ReadInt(QStringLiteral("Opt"), QStringLiteral("YPos")), 200);
    EXPECT_EQ(config.ReadInt(QStringLiteral("Opt"), QStringLiteral("FontColor")), 0x332211);
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Saved.")});
    EXPECT_EQ(host.refreshes, 1) << "Apply erases what was drawn";
    desk->close();
    // The window was created without a parent, so no Qt parent deletes it.
    delete desk;
}

} // namespace
