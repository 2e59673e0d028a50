// SPDX-License-Identifier: GPL-3.0-or-later
// ScreenImage: the screen of a test's X display as an image, read straight from the server.
#pragma once

#include "XServer.h"

#include <QImage>

// The whole screen as the user sees it, frames and all: the root window's pixels from one
// GetImage request. (A dump by `xwd -root` is no stand-in: with windows of several visuals and
// colormaps on the screen it composes the picture itself, and leaves some windows black.)
// Null when the display cannot be read.
QImage RootImage(const XServer& x);
