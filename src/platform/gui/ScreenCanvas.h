// ScreenCanvas: the surface the bar draws its words on in Desktop display.
#pragma once

#include "DesktopDrawing.h"

// Created with the bar and released by Exit. It draws nothing yet: the overlay that shows the
// words on the desktop comes with the desktop display settings.
class ScreenCanvas : public DesktopDrawing {
public:
    void DrawDesktopWord(const DesktopText& text) override;
    void DrawDesktopExplanation() override;
    void RefreshDesktop() override;
};
