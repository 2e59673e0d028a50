// ScreenCanvas: the Desktop display's surface, for now without drawing.
#include "ScreenCanvas.h"

void ScreenCanvas::DrawDesktopWord(const DesktopText&) {}

void ScreenCanvas::DrawDesktopExplanation() {}

void ScreenCanvas::RefreshDesktop() {}
