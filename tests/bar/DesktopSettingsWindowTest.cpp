// Tests of the desktop display settings window, the skins, the tool-tip font and the skin
// chooser, offscreen.
#include "DesktopSettingsWindow.h"
#include "BarHosts.h"
#include "FindChild.h"
#include "HintWindow.h"
#include "IniFile.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "ScriptedDialogs.h"
#include "SkinChooser.h"
#include "Skins.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class CountingDesktop : public DesktopHost {
public:
    DesktopPlacement CurrentPlacement() const override { return placement; }
    void UsePlacement(const DesktopPlacement& used) override {
        placement = used;
        ++refreshes;
    }
    DesktopPlacement placement{100, 120, 0x00FFFF};
    int refreshes = 0;
};

class DesktopSettingsWindowTest : public ::testing::Test {
protected:
    DesktopSettingsWindowTest() : context(folder.Path()) {
        folder.Write(QStringLiteral("lang/English.lng"),
                     "[Desktop]\r\nDeskWin=Desktop Settings\r\nXPos=Left:\r\nYPos=Top:\r\n"
                     "FontColor=Colour:\r\nApply=Apply\r\nReset=Reset\r\nMsg01=Saved.\r\n"
                     "[Common]\r\nClose=Close\r\n[Skin]\r\nSkinWin=Skins\r\nSkin1=Silver\r\n"
                     "Skin2=Blue\r\nSkin3=Green\r\n");
        context.OpenLanguageFile(QStringLiteral("en"));
        context.OpenConfigFile();
        context.ScreenWidth = 1280;
        context.ScreenHeight = 800;
        context.InfoCaption = QStringLiteral("Information");
    }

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
    EXPECT_EQ(desk->Placement(), (DesktopPlacement{256, 200, 0x0000FF}));
    EXPECT_EQ(Child<QLabel>(desk, "XValLabel")->text(), QStringLiteral("256"));
    EXPECT_EQ(host.placement, (DesktopPlacement{100, 120, 0x00FFFF}));

    // The chooser starts at the swatch colour; cancelling keeps it, a colour replaces it.
    QTest::keyClick(Child<QLineEdit>(desk, "Edit1"), Qt::Key_Space);
    EXPECT_EQ(dialogs.ColourStarts.value(0), QColor(255, 0, 0));
    EXPECT_EQ(desk->Placement().FontColor, 0x0000FF);
    dialogs.Colours.enqueue(QColor(0x11, 0x22, 0x33));
    QTest::keyClick(Child<QLineEdit>(desk, "Edit1"), Qt::Key_Space);
    EXPECT_EQ(desk->Placement().FontColor, 0x332211) << "stored as 0x00BBGGRR";

    Child<QSlider>(desk, "TrackBar1")->setValue(300);
    Child<QPushButton>(desk, "ApplyBtn")->click();
    EXPECT_EQ(host.placement, (DesktopPlacement{300, 200, 0x332211}));
    const IniFile config(context.ConfigPath());
    EXPECT_EQ(config.ReadInt(QStringLiteral("Opt"), QStringLiteral("XPos")), 300);
    EXPECT_EQ(config.ReadInt(QStringLiteral("Opt"), QStringLiteral("YPos")), 200);
    EXPECT_EQ(config.ReadInt(QStringLiteral("Opt"), QStringLiteral("FontColor")), 0x332211);
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Saved.")});
    EXPECT_EQ(host.refreshes, 1) << "Apply erases what was drawn";
    desk->close();
    delete desk;
}

TEST_F(DesktopSettingsWindowTest, SkinReachesEveryWindowButTheExemptOnes) {
    QWidget plain;
    QWidget exempt;
    QPalette own;
    own.setColor(QPalette::Window, Qt::white);
    MarkSkinExempt(&exempt, own);
    QWidget child(&exempt);
    plain.show();
    exempt.show();
    for (int index : {2, 1, 0}) {
        ApplySkin(index);
        QApplication::processEvents();
        EXPECT_EQ(CurrentSkin(), index);
        EXPECT_EQ(plain.palette().color(QPalette::Window), SkinWindowColour(index));
        EXPECT_EQ(exempt.palette().color(QPalette::Window), QColor(Qt::white));
        EXPECT_EQ(child.palette().color(QPalette::Window), QColor(Qt::white));
    }
    EXPECT_EQ(SkinWindowColour(1), QColor(166, 202, 240)) << "the blue skin is the sky blue";

    // Pictures: as drawn in the blue skin, tinted by the others, transparency kept.
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(255, 255, 255, 255));
    picture.setPixel(1, 0, qRgba(0, 0, 0, 0));
    EXPECT_EQ(SkinPicture(picture, 1), picture);
    const QImage green = SkinPicture(picture, 2);
    EXPECT_EQ(QColor(green.pixel(0, 0)), SkinWindowColour(2));
    EXPECT_EQ(qAlpha(green.pixel(1, 0)), 0);
}

TEST_F(DesktopSettingsWindowTest, ChooserSelectsTheCurrentSkinAndAppliesAChoiceAtOnce) {
    ApplySkin(1);
    const int startSkin = context.SkinIndex;
    SkinChooser chooser(context, nullptr);
    chooser.show();
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Skins"));
    auto* green = Child<QRadioButton>(&chooser, "Green");
    EXPECT_TRUE(Child<QRadioButton>(&chooser, "Blue")->isChecked());
    EXPECT_EQ(green->text(), QStringLiteral("Green"));
    EXPECT_EQ(chooser.size(), QSize(552, 271));
    green->click();
    EXPECT_EQ(CurrentSkin(), 2);
    EXPECT_EQ(context.SkinIndex, startSkin) << "windows never write the program context";
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), SkinWindowColour(2));
    EXPECT_EQ(Child<QFrame>(&chooser, "Panel1")->palette().color(QPalette::Window),
              QColor(Qt::white));
    // A button checked without a click (as assistive technology does) chooses too.
    Child<QRadioButton>(&chooser, "Silver")->setChecked(true);
    EXPECT_EQ(context.SkinIndex, 0);
    EXPECT_EQ(CurrentSkin(), 0);
    ApplySkin(0);
}

TEST_F(DesktopSettingsWindowTest, ToolTipsUseTheChineseFontExceptWhereTheStandardOneIsKept) {
    HintWindow hints(QStringLiteral("WenQuanYi Zen Hei"));
    QWidget window;
    QWidget* kept = new QWidget(&window);
    QWidget* inside = new QWidget(kept);
    HintWindow::KeepStandardHint(kept);
    EXPECT_EQ(hints.FontFor(&window).family(), QStringLiteral("WenQuanYi Zen Hei"));
    EXPECT_EQ(hints.FontFor(&window).pointSize(), 24);
    EXPECT_NE(hints.FontFor(inside), hints.HintFont());
}

} // namespace
