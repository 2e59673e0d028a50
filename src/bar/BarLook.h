// SPDX-License-Identifier: GPL-3.0-or-later
// BarLook: the window flags and colours of the bar and its tool windows, each defined once.
#pragma once

#include <QColor>
#include <Qt>

class QFrame;

// The bar: frameless tool window without a task-bar entry, top-most while Topmost Display is on.
Qt::WindowFlags BarWindowFlags(bool topmost);
// A borderless top-most tool window owned by the bar (the slider popup).
Qt::WindowFlags PopupWindowFlags();
// A framed top-most tool window owned by the bar, without a task-bar button.
Qt::WindowFlags ToolWindowFlags();
// The tray icon's stand-in: a popup that never takes the focus from the user's window.
Qt::WindowFlags HandleWindowFlags();

// The panels of the bar and the slider popup: the window colour of the current skin (sky blue
// in the blue skin).
QColor SkyBlue();
// The brackets around the pinyin.
QColor BracketBlue();
// A panel in the skin's window colour with a 1-pixel border.
void MakeSkyPanel(QFrame* panel);
