// DesktopDrawing: the words drawn straight onto the desktop (ScreenCanvas of the bar).
#pragma once

#include <QString>

class DesktopDrawing {
public:
    virtual ~DesktopDrawing() = default;
    virtual void DrawDesktopWord(const QString& lead, const QString& follow, const QString& pinyin,
                                 bool exchange, bool delay) = 0;
    // The follow text of the last word, after the delay.
    virtual void DrawDesktopExplanation() = 0;
    // Erases everything drawn.
    virtual void RefreshDesktop() = 0;
};
