// SPDX-License-Identifier: GPL-3.0-or-later
// Where the desktop text goes: line estimate, the order with and without Exchange, Delay.
#include "DesktopLayout.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds one fixed word, 银行, at (200, 300) on a screen 1280 wide, and checks where its three texts
// are placed. Only Exchange and Delay vary in the input; the explanation's measured width and line
// height are passed separately, so no font is needed. The layout returns the items to draw now and
// those left for later.
DesktopWordInput Input(bool exchange, bool delay) {
    DesktopWordInput in;
    in.Word = u"银行"_s;
    in.Pinyin = u"yín háng"_s;
    in.Explanation = u"bank"_s;
    in.Exchange = exchange;
    in.Delay = delay;
    in.XPos = 200;
    in.YPos = 300;
    in.ScreenWidth = 1280;
    in.DesktopRight = 2560;
    return in;
}

TEST(DesktopLayout, ExplanationLinesFollowTheSpaceRightOfTheStart) {
    struct Case {
        // The space is ScreenWidth less XPos, here 1080, and the count is rounded up: 3000 / 1080
        // gives 3 lines.
        int TextWidth, ScreenWidth, XPos, Lines;
    } cases[] = {
        {1080, 1280, 200, 1}, // exactly as wide as the space
        {1081, 1280, 200, 2}, // one pixel wider
        {3000, 1280, 200, 3},
        {5000, 1280, 1280, 1}, // starts at the right edge: no space, one line
        {5000, 1280, 1500, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopExplanationLines(c.TextWidth, c.ScreenWidth, c.XPos), c.Lines)
            << c.TextWidth << " " << c.XPos;
}

TEST(DesktopLayout, WordThenPinyinThenExplanation) {
    // A width of 1081 needs two lines of 40, so the explanation starts at 460 and its box ends at
    // 540.
    const auto layout = LayOutDesktopWord(Input(false, false), {1081, 40});
    ASSERT_EQ(layout.Now.size(), 3);
    EXPECT_TRUE(layout.Later.isEmpty());
    EXPECT_EQ(layout.Now[0], (DesktopItem{u"银行"_s, DesktopFont::Word, 200, 300}));
    EXPECT_EQ(layout.Now[1], (DesktopItem{u"/yín háng/"_s, DesktopFont::Pinyin, 200, 400}));
    EXPECT_EQ(layout.Now[2],
              (DesktopItem{u"bank"_s, DesktopFont::Explanation, 200, 460, true, 2560, 540}));
}

TEST(DesktopLayout, ExchangePutsTheExplanationFirst) {
    const auto layout = LayOutDesktopWord(Input(true, false), {100, 40});
    ASSERT_EQ(layout.Now.size(), 3);
    EXPECT_EQ(layout.Now[0],
              (DesktopItem{u"bank"_s, DesktopFont::Explanation, 200, 300, true, 2560, 340}));
    // The explanation takes one line of 40, and the pinyin follows 30 below it, at 370.
    EXPECT_EQ(layout.Now[1].Y, 300 + 40 + 30);
    EXPECT_EQ(layout.Now[2], (DesktopItem{u"银行"_s, DesktopFont::Word, 200, 370 + 80}));
}

TEST(DesktopLayout, DelayLeavesTheThirdItemForLater) {
    for (bool exchange : {false, true}) {
        const auto now = LayOutDesktopWord(Input(exchange, false), {100, 40});
        const auto delayed = LayOutDesktopWord(Input(exchange, true), {100, 40});
        ASSERT_EQ(delayed.Now.size(), 2);
        ASSERT_EQ(delayed.Later.size(), 1);
        EXPECT_EQ(delayed.Now, now.Now.first(2));
        // The item held back is the last in order: the explanation normally, the Chinese word with
        // Exchange.
        EXPECT_EQ(delayed.Later[0], now.Now[2]);
    }
}

TEST(DesktopLayout, ResetAndColourNumbers) {
    EXPECT_EQ(DesktopResetPlacement(1280, 1024), (DesktopPlacement{256, 312, 255}));
    const int colour = DesktopColour(0x12, 0x34, 0x56);
    // Red is the lowest byte and blue the highest; three different values make a swapped pair show
    // up.
    EXPECT_EQ(colour, 0x563412);
    EXPECT_EQ(DesktopColourRed(colour), 0x12);
    EXPECT_EQ(DesktopColourGreen(colour), 0x34);
    EXPECT_EQ(DesktopColourBlue(colour), 0x56);
}

} // namespace
