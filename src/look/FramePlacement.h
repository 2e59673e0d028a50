// SPDX-License-Identifier: GPL-3.0-or-later
// FramePlacement: where a top-level window's outer frame (title bar and borders) stands, as the
// user sees it, kept there until the window manager has framed the window.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

// Where the frame's top-left corner goes for a frame of this size.
using FramePosition = std::function<QPoint(QSize frame)>;

// Moves the window's frame to where(size) now (taking the frame to be the window's size until
// it is known) and, for a window not yet framed, once more when the window manager has framed
// it: a window that resizes itself as it shows has Qt take a position set before for its client
// area, and its title bar would stand above where it belongs. A later call replaces the earlier
// one's wait.
void PlaceFrame(QWidget& window, FramePosition where);

// The frame's top-left corner that centres a frame of this size on the screen area (halves cut
// toward zero), kept inside it.
QPoint CentredIn(const QRect& screen, QSize frame);
// The top-left corner moved so that a frame of this size lies inside the screen area.
QPoint InsideArea(const QRect& screen, QPoint topLeft, QSize frame);

// Centred on the screen the window will show on.
void CentreOnScreen(QWidget& window);
