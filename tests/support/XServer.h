// SPDX-License-Identifier: GPL-3.0-or-later
// XServer: a private Xvfb display for one test, optionally with openbox, and the X tools
// (xdotool, xprop, xwd, xmessage) that act on it from outside.
#pragma once

#include "WaitFor.h"

#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

// Ends the process, politely first.
struct ProcessStopper {
    void operator()(QProcess* process) const;
};
using Process = std::unique_ptr<QProcess, ProcessStopper>;

// The first of these programs that is not installed, or empty.
QString MissingProgram(const QStringList& programs);

class XServer {
public:
    using WindowId = quint64;

    // Xvfb on a display number it picks itself.
    bool Start();
    // openbox, ready once its start-up command has run (it names its check window before it
    // handles requests, so a window mapped in between would stay unmanaged).
    bool StartWindowManager();
    void Kill();

    QString Display() const { return display_; }
    // The system environment with this display, as an X11 session.
    QProcessEnvironment Environment() const;
    // A program on this display; it dies with the test process, so a crash leaves none behind.
    Process StartProgram(const QString& program, const QStringList& arguments) const;
    // A tool run to its end; its standard output.
    QString Tool(const QString& program, const QStringList& arguments,
                 int* exitCode = nullptr) const;

    // An xmessage window, found by its resource name once visible; 0 when it never shows.
    WindowId OpenWindow(const QString& name, const QString& title);
    void CloseWindow(std::size_t index) { windows_.at(index).reset(); }
    bool Activate(WindowId window) const;
    // Ids of the visible windows whose title matches the pattern, waiting up to timeoutMs.
    QList<WindowId> WaitForWindows(const QString& namePattern, int timeoutMs) const;
    // Both title properties as xprop prints them.
    QString Properties(WindowId window) const;
    QString Title(WindowId window) const; // _NET_WM_NAME
    void SetNetWmName(WindowId window, const QString& title) const;
    // The window's own area on the screen, without the window manager's frame; empty when the
    // window is unknown or unmapped.
    QRect ClientArea(WindowId window) const;
    bool OverrideRedirect(WindowId window) const;
    // The frame's widths around the window (_NET_FRAME_EXTENTS), 0 where the window has none.
    QMargins FrameExtents(WindowId window) const;
    // The outer frame's area: what the user sees of the window, title bar and borders included.
    QRect FrameArea(WindowId window) const {
        return ClientArea(window).marginsAdded(FrameExtents(window));
    }
    // The window's pixels, to see whether what it shows changed.
    QByteArray Capture(WindowId window) const;

private:
    // Destroyed in reverse: the windows and openbox end before the server.
    QTemporaryDir startDir_;
    Process xvfb_;
    Process openbox_;
    std::vector<Process> windows_;
    QString display_;
};
