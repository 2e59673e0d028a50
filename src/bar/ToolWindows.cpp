// SPDX-License-Identifier: GPL-3.0-or-later
// ToolWindows: placing, following and forgetting the bar's tool windows.
#include "ToolWindows.h"

#include "FramePlacement.h"

#include <algorithm>

// Keeps a list of the bar's tool windows in the order they were registered and places, moves,
// raises or closes them through it. Keep adds a window and removes its entry when it is destroyed.
// Entries hold guarded pointers that turn null with the window, so each loop tests them before
// use.
ToolWindows::ToolWindows(QWidget& bar, const QRect& screen)
    : QObject(&bar), bar_(bar), screen_(screen) {}

void ToolWindows::Keep(QWidget* window, bool followsBar) {
    windows_.append({window, followsBar});
    connect(window, &QObject::destroyed, this, [this] {
        // The guarded pointer is already null when destroyed is emitted, so dropping the null
        // entries removes this window.
        windows_.removeIf([](const Entry& entry) { return entry.Window.isNull(); });
    });
}

void ToolWindows::Show(QWidget* window, bool belowBar) {
    Place(window, belowBar);
    window->show();
    window->raise();
    window->activateWindow();
}

void ToolWindows::Place(QWidget* window, bool belowBar) const {
    // A bar at y 100 with height 40 puts the frame's top at 140.
    const QPoint belowTheBar(bar_.x(), bar_.y() + bar_.height());
    const QRect screen = screen_;
    // The frame's top edge at the bar's bottom edge; else centred (halves cut toward zero).
    PlaceFrame(*window, [belowBar, belowTheBar, screen](QSize frame) {
        return belowBar ? InsideArea(screen, belowTheBar, frame) : CentredIn(screen, frame);
    });
}

void ToolWindows::FollowBar() {
    for (const Entry& entry : windows_) {
        if (entry.Window && entry.FollowsBar)
            Place(entry.Window, true);
    }
}

bool ToolWindows::CloseAll() {
    const QList<Entry> windows = windows_; // closing may unregister
    for (const Entry& entry : windows) {
        // Stops at the first window that refuses; those closed before it stay closed.
        if (entry.Window && entry.Window->isVisible() && !entry.Window->close())
            return false;
    }
    return true;
}

bool ToolWindows::RaiseVisible() {
    // Runs backwards because Keep appends, so the newest window comes first.
    for (auto entry = windows_.crbegin(); entry != windows_.crend(); ++entry) {
        if (entry->Window && entry->Window->isVisible()) {
            entry->Window->raise();
            entry->Window->activateWindow();
            return true;
        }
    }
    return false;
}

bool ToolWindows::AnyVisible() const {
    return std::any_of(windows_.cbegin(), windows_.cend(), [](const Entry& entry) {
        return entry.Window && entry.Window->isVisible();
    });
}
