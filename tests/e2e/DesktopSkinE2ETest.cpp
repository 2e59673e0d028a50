// SPDX-License-Identifier: GPL-3.0-or-later
// End-to-end tests of the Desktop display and the skins: the real Lingtide in a temporary
// program folder on a private X display, its pixels read from outside with xwd.
#include "LingtideE2E.h"
#include "ScreenImage.h"
#include "XwdImage.h"

#include <QImage>

namespace {

// Pixels where green stands out: the bar under the green skin.
int CountGreenish(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += qGreen(p) > qRed(p) + 20 && qGreen(p) > qBlue(p) + 20 ? 1 : 0;
        }
    }
    return count;
}

int CountColour(const QImage& image, const QRect& area, QRgb colour) {
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu) ? 1 : 0;
    }
    return count;
}

class DesktopSkinE2ETest : public LingtideE2E {
protected:
    void SetUp() override {
        LingtideE2E::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SaveVocabulary(QStringLiteral("E2E"),
                       {{"你好", "nǐ hǎo", "hello"}, {"朋友", "péng you", "friend"}});
    }

    void WriteConfig(int playMode, int skin) {
        LingtideE2E::WriteConfig({{"Opt", "SkinIndex", QString::number(skin)},
                                  {"Opt", "XPos", QString::number(kXPos)},
                                  {"Opt", "YPos", QString::number(kYPos)},
                                  {"Opt", "FontColor", QString::number(kFontColor)},
                                  {"Init", "PlayMode", QString::number(playMode)}});
    }

    QImage Root() const { return RootImage(x); }

    // Pixels of the text colour in the corner where the words start.
    int TextPixels() const {
        return CountColour(Root(), QRect(kXPos, kYPos, 500, 300), qRgb(0, 255, 0));
    }

    static constexpr int kXPos = 100;
    static constexpr int kYPos = 120;
    static constexpr int kFontColor = 0x00FF00; // green, as 0x00BBGGRR
};

TEST_F(DesktopSkinE2ETest, DesktopDisplayDrawsTheWordAndSwitchingItOffErasesIt) {
    WriteConfig(1, 0);
    QProcess* lingtide = Start();
    // The splash takes two seconds; the first word comes one play interval after it.
    ASSERT_TRUE(WaitFor([&] { return TextPixels() > 50; }, 2000 + 2 * 1500 + 3000))
        << "the word in the text colour near (XPos, YPos)";
    EXPECT_TRUE(x.WaitForWindows(BarTitle(), 300).isEmpty()) << "the bar is hidden";

    // The handle that stands in for the tray icon carries the menu: Display > Desktop.
    QList<XServer::WindowId> handle;
    ASSERT_TRUE(WaitFor(
        [&] {
            const QString ids =
                x.Tool(QStringLiteral("xdotool"),
                       {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                        QStringLiteral("--pid"), QString::number(lingtide->processId())});
            handle.clear();
            // The overlay is the program's window too; the handle is the small one.
            for (const QString& id : ids.split(u'\n', Qt::SkipEmptyParts)) {
                if (x.Tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), id})
                        .contains(QLatin1String("Geometry: 28x28")))
                    handle.append(id.toULongLong());
            }
            return !handle.isEmpty();
        },
        5000));
    RightClick(handle.first(), 10, 10);
    // Help, Play, Display; Right opens Display at its first item, Desktop.
    Keys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
          QStringLiteral("Right"), QStringLiteral("Return")});
    ASSERT_EQ(x.WaitForWindows(BarTitle(), 8000).size(), 1) << "the bar is back";
    EXPECT_TRUE(WaitFor([&] { return TextPixels() == 0; }, 5000)) << "the words are erased";
    EXPECT_TRUE(lingtide->state() == QProcess::Running);
}

TEST_F(DesktopSkinE2ETest, GreenSkinIsStoredAtExitAndShownAtTheNextStart) {
    WriteConfig(0, 0);
    QProcess* lingtide = Start();
    QList<XServer::WindowId> bars = x.WaitForWindows(BarTitle(), 10000);
    ASSERT_EQ(bars.size(), 1);
    ChooseItem(lingtide, bars[0], "Menu705"); // Choose Skin
    const QList<XServer::WindowId> choosers =
        x.WaitForWindows(QStringLiteral("^Choose Skin$"), 8000);
    ASSERT_EQ(choosers.size(), 1);
    x.Tool(QStringLiteral("xdotool"),
           {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(choosers[0]),
            QStringLiteral("386"), QStringLiteral("36"), QStringLiteral("click"),
            QStringLiteral("1")});
    EXPECT_TRUE(WaitFor([&] { return CountGreenish(FromXwd(x.Capture(bars[0]))) > 1000; }, 5000))
        << "the open bar takes the green skin at once";
    x.Activate(choosers[0]);
    Keys({QStringLiteral("Escape")});
    ASSERT_TRUE(WaitFor(
        [&] { return x.WaitForWindows(QStringLiteral("^Choose Skin$"), 100).isEmpty(); }, 5000));
    ExitFromMenu(lingtide, bars[0]);
    EXPECT_EQ(Config().ReadInt(QStringLiteral("Opt"), QStringLiteral("SkinIndex")), 2);

    Start();
    bars = x.WaitForWindows(BarTitle(), 10000);
    ASSERT_EQ(bars.size(), 1);
    EXPECT_TRUE(WaitFor([&] { return CountGreenish(FromXwd(x.Capture(bars[0]))) > 1000; }, 5000))
        << "the next start shows the green bar";
}

} // namespace
