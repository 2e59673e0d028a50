// SPDX-License-Identifier: GPL-3.0-or-later
// DesktopLayout: where the word, its pinyin and its explanation go when they are written on the
// desktop, and the settings window's defaults. Measuring text is left to the caller, so the
// rules can be tested without fonts.
#pragma once

#include "BarHosts.h"

#include <QList>
#include <QString>

#include <functional>

enum class DesktopFont {
    Word,        // ChineseFont, 58 pt, bold
    Pinyin,      // ChineseFont, 35 pt, bold
    Explanation, // NativeFont, 32 pt
};

// One piece of text to draw, filled and outlined. A wrapped item breaks between words inside
// the box from (X, Y) to (Right, Bottom) and is cut at its edges; the others are one line with
// their top-left corner at (X, Y).
struct DesktopItem {
    QString Text;
    DesktopFont Font = DesktopFont::Word;
    int X = 0;
    int Y = 0;
    bool Wrapped = false;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const DesktopItem&) const = default;
};

struct DesktopWordInput {
    QString Word;        // the Chinese word as the bar shows it
    QString Pinyin;      // without the slashes
    QString Explanation; // the explanation itself
    bool Exchange = false;
    bool Delay = false;
    int XPos = 0;
    int YPos = 0;
    int ScreenWidth = 0;  // of the screen the text starts on
    int DesktopRight = 0; // right edge of the whole desktop area
};

// Width of the explanation on one line and the height of "Aj", both in the explanation font.
struct ExplanationMetrics {
    int TextWidth = 0;
    int LineHeight = 0;
};

// How many lines the explanation is expected to take: one unless it is wider than the space
// right of XPos, then that width divided by the space, plus one.
int DesktopExplanationLines(int textWidth, int screenWidth, int xPos);

// The word step and its delayed part. Now holds what is drawn at once (word and pinyin, and the
// explanation too unless Delay is on); Later what the delayed step adds (empty without Delay).
struct DesktopWordLayout {
    QList<DesktopItem> Now;
    QList<DesktopItem> Later;
};
DesktopWordLayout LayOutDesktopWord(const DesktopWordInput& input,
                                    const ExplanationMetrics& metrics);

// Colours are stored as 0x00BBGGRR numbers.
constexpr int DesktopColourRed(int colour) {
    return colour & 0xFF;
}
constexpr int DesktopColourGreen(int colour) {
    return (colour >> 8) & 0xFF;
}
constexpr int DesktopColourBlue(int colour) {
    return (colour >> 16) & 0xFF;
}
constexpr int DesktopColour(int red, int green, int blue) {
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

// The settings window's Reset: a fifth of the way across, 200 pixels above the middle, red.
DesktopPlacement DesktopResetPlacement(int screenWidth, int screenHeight);
