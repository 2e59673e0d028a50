// SPDX-License-Identifier: GPL-3.0-or-later
// ActiveWindow: the active window of another program and its title, for the Secret display.
#pragma once

#include <QString>

#include <memory>

class ActiveWindowTitles {
public:
    using WindowId = quint64;

    virtual ~ActiveWindowTitles() = default;

    // Empty when titles can be read and written here; otherwise a sentence saying why not
    // (a Wayland session, no window manager), shown to the user once.
    virtual QString Unavailable() = 0;
    // 0 when there is no active window.
    virtual WindowId ActiveWindow() = 0;
    virtual QString Title(WindowId window) = 0;
    // False when the window is gone or refuses.
    virtual bool SetTitle(WindowId window, const QString& title) = 0;
};

// EWMH through xcb on X11.
std::unique_ptr<ActiveWindowTitles> CreateActiveWindowTitles();
