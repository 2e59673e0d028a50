// SPDX-License-Identifier: GPL-3.0-or-later
// BarLook: flags and colours.
#include "BarLook.h"

#include "Skins.h"

#include <QFrame>
#include <QPalette>

Qt::WindowFlags BarWindowFlags(bool topmost) {
    Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint;
    if (topmost)
        flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

// Built on the bar's flags, as the handle's are on these, so a change there reaches all three.
Qt::WindowFlags PopupWindowFlags() {
    return BarWindowFlags(true);
}

Qt::WindowFlags ToolWindowFlags() {
    return Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

Qt::WindowFlags HandleWindowFlags() {
    return PopupWindowFlags() | Qt::WindowDoesNotAcceptFocus;
}

// Asks for the skin at each call; a colour kept by the caller does not follow a later change of
// skin.
QColor SkyBlue() {
    return SkinWindowColour(CurrentSkin());
}

QColor BracketBlue() {
    return QColor(Qt::blue);
}

void MakeSkyPanel(QFrame* panel) {
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setLineWidth(1);
    // The window colour of the skin, so the panel changes with it.
    panel->setBackgroundRole(QPalette::Window);
    // Without this Qt would not fill the panel with its background role.
    panel->setAutoFillBackground(true);
}
