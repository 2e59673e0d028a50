// SPDX-License-Identifier: GPL-3.0-or-later
// DesktopLayout: positions of the desktop text.
#include "DesktopLayout.h"

namespace {

// Distances between the items, in pixels.
constexpr int kPinyinBelowWord = 100;
constexpr int kExplanationBelowPinyin = 60;
constexpr int kPinyinBelowExplanation = 30;
constexpr int kWordBelowPinyin = 80;

} // namespace

// With 1536 pixels of space, a width of 2500 gives 2 lines and exactly 3072 gives 3. No space
// gives 1, which also avoids dividing by zero.
int DesktopExplanationLines(int textWidth, int screenWidth, int xPos) {
    const int space = screenWidth - xPos;
    return space > 0 && textWidth > space ? textWidth / space + 1 : 1;
}

// From YPos 340 the tops are word 340, pinyin 440, explanation 500. With Exchange and two
// explanation lines of 50, they are explanation 340, pinyin 470, word 550.
DesktopWordLayout LayOutDesktopWord(const DesktopWordInput& in, const ExplanationMetrics& m) {
    const int x = in.XPos;
    int y = in.YPos;
    const int blockHeight =
        m.LineHeight * DesktopExplanationLines(m.TextWidth, in.ScreenWidth, in.XPos);
    auto word = [&](int top) { return DesktopItem{in.Word, DesktopFont::Word, x, top}; };
    auto explanation = [&](int top) {
        return DesktopItem{in.Explanation,  DesktopFont::Explanation, x, top, true,
                           in.DesktopRight, top + blockHeight};
    };

    DesktopWordLayout layout;
    if (in.Exchange) {
        layout.Now << explanation(y);
        y += blockHeight + kPinyinBelowExplanation;
    } else {
        layout.Now << word(y);
        y += kPinyinBelowWord;
    }
    layout.Now << DesktopItem{u'/' + in.Pinyin + u'/', DesktopFont::Pinyin, x, y};
    // Placed the same with or without Delay, so the delayed step fills a spot already left free.
    const DesktopItem third =
        in.Exchange ? word(y + kWordBelowPinyin) : explanation(y + kExplanationBelowPinyin);
    (in.Delay ? layout.Later : layout.Now) << third;
    return layout;
}

// A 1920 by 1080 screen gives (384, 340).
DesktopPlacement DesktopResetPlacement(int screenWidth, int screenHeight) {
    return {screenWidth / 5, screenHeight / 2 - 200, DesktopColour(255, 0, 0)};
}
