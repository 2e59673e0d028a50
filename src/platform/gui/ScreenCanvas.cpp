// ScreenCanvas: the Desktop display's surface, for now without drawing.
#include "ScreenCanvas.h"

void ScreenCanvas::DrawDesktopWord(const QString&, const QString&, const QString&, bool, bool) {}

void ScreenCanvas::DrawDesktopExplanation() {}

void ScreenCanvas::RefreshDesktop() {}
