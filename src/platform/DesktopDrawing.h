// SPDX-License-Identifier: GPL-3.0-or-later
// DesktopDrawing: the words drawn straight onto the desktop (ScreenCanvas of the bar).
#pragma once

#include <QString>

// What one step draws: the lead text, the pinyin and the follow text, and which of lead and
// follow is the Chinese word (drawn in the Chinese font, the other in the native one).
struct DesktopText {
    QString Lead;
    QString Pinyin;
    QString Follow;
    bool LeadIsChinese = true;
    // False: the follow text waits for DrawDesktopExplanation.
    bool FollowNow = true;
    bool operator==(const DesktopText&) const = default;
};

class DesktopDrawing {
public:
    virtual ~DesktopDrawing() = default;
    // Erases the previous text and draws this one.
    virtual void DrawDesktopWord(const DesktopText& text) = 0;
    // The follow text of the last word, held back until now.
    virtual void DrawDesktopExplanation() = 0;
    // Erases everything drawn.
    virtual void RefreshDesktop() = 0;
    // Why nothing can be drawn here, once; empty when drawing works or it was said already.
    virtual QString TakeUnavailableNotice() { return {}; }
};
