// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of what every window is built from: the skins, the skin chooser and the tool-tip
// window, offscreen.
#include "FindChild.h"
#include "HintWindow.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "SkinChooser.h"
#include "Skins.h"

#include <QApplication>
#include <QFrame>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Checks the palettes and pictures a skin gives, the chooser that switches skins, and the font
// rule for tool tips. The fixture writes the skin names to a language file in its own program
// folder, then opens that file and the configuration. The current skin belongs to the whole
// application and outlives a test, so the tests that depend on one apply it themselves and finish
// on skin 0.
class LookTest : public ::testing::Test {
protected:
    LookTest() : context(folder.Path()) {
        folder.Write(QStringLiteral("lang/English.lng"),
                     "[Common]\r\nClose=Close\r\n[Skin]\r\nSkinWin=Skins\r\nSkin1=Silver\r\n"
                     "Skin2=Blue\r\nSkin3=Green\r\n");
        context.OpenLanguageFile(QStringLiteral("en"));
        context.OpenConfigFile();
        context.ScreenWidth = 1280;
        context.ScreenHeight = 800;
    }

    // Must stay declared before the context: members are built in this order, and the context is
    // constructed from the folder's path.
    TestProgramFolder folder;
    ProgramContext context;
};

TEST_F(LookTest, SkinReachesEveryWindowButTheExemptOnes) {
    QWidget plain;
    QWidget exempt;
    QPalette own;
    own.setColor(QPalette::Window, Qt::white);
    MarkSkinExempt(&exempt, own);
    // Never marked itself: it has to stay white through its exempt parent.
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
    // One opaque white pixel and one fully transparent one: under skin 2 the white must become
    // exactly the window colour, while the other keeps alpha 0.
    picture.setPixel(0, 0, qRgba(255, 255, 255, 255));
    picture.setPixel(1, 0, qRgba(0, 0, 0, 0));
    EXPECT_EQ(SkinPicture(picture, 1), picture);
    const QImage green = SkinPicture(picture, 2);
    EXPECT_EQ(QColor(green.pixel(0, 0)), SkinWindowColour(2));
    EXPECT_EQ(qAlpha(green.pixel(1, 0)), 0);
}

TEST_F(LookTest, ChooserSelectsTheCurrentSkinAndAppliesAChoiceAtOnce) {
    ApplySkin(1);
    const int startSkin = context.SkinIndex;
    SkinChooser chooser(context, nullptr);
    chooser.show();
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Skins"));
    // Found by object name, while the text comes from the language file. Its keys count from 1 and
    // skin indexes from 0, so Green is Skin3 there and index 2 here.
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

TEST_F(LookTest, ToolTipsUseTheChineseFontExceptWhereTheStandardOneIsKept) {
    HintWindow hints(QStringLiteral("WenQuanYi Zen Hei"));
    QWidget window;
    QWidget* kept = new QWidget(&window);
    QWidget* inside = new QWidget(kept);
    // Only the parent is marked; the check on the widget inside it shows that the mark reaches
    // descendants.
    HintWindow::KeepStandardHint(kept);
    EXPECT_EQ(hints.FontFor(&window).family(), QStringLiteral("WenQuanYi Zen Hei"));
    EXPECT_EQ(hints.FontFor(&window).pointSize(), 24);
    EXPECT_NE(hints.FontFor(inside), hints.HintFont());
}

} // namespace
