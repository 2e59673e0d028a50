// ToolWindows: placing, following and forgetting the bar's tool windows.
#include "ToolWindows.h"

#include <algorithm>

ToolWindows::ToolWindows(QWidget& bar, const QRect& screen)
    : QObject(&bar), bar_(bar), screen_(screen) {}

void ToolWindows::Keep(QWidget* window, bool followsBar) {
    windows_.append({window, followsBar});
    connect(window, &QObject::destroyed, this, [this] {
        windows_.removeIf([](const Entry& entry) { return entry.Window.isNull(); });
    });
}

void ToolWindows::Show(QWidget* window, bool belowBar) {
    Place(window, belowBar);
    window->show();
    window->raise();
    window->activateWindow();
}

QPoint ToolWindows::InsideScreen(QPoint topLeft, QSize size) const {
    if (screen_.isEmpty())
        return topLeft;
    const int right = screen_.x() + screen_.width() - size.width();
    const int bottom = screen_.y() + screen_.height() - size.height();
    return {std::max(screen_.x(), std::min(topLeft.x(), right)),
            std::max(screen_.y(), std::min(topLeft.y(), bottom))};
}

void ToolWindows::Place(QWidget* window, bool belowBar) const {
    const QSize size = window->size();
    if (belowBar) {
        window->move(InsideScreen({bar_.x(), bar_.y() + bar_.height()}, size));
        return;
    }
    // Halves cut toward zero.
    window->move(InsideScreen({screen_.x() + (screen_.width() - size.width()) / 2,
                               screen_.y() + (screen_.height() - size.height()) / 2},
                              size));
}

void ToolWindows::FollowBar() {
    for (const Entry& entry : windows_) {
        if (entry.Window && entry.FollowsBar)
            entry.Window->move(
                InsideScreen({bar_.x(), bar_.y() + bar_.height()}, entry.Window->size()));
    }
}

bool ToolWindows::CloseAll() {
    const QList<Entry> windows = windows_; // closing may unregister
    for (const Entry& entry : windows) {
        if (entry.Window && entry.Window->isVisible() && !entry.Window->close())
            return false;
    }
    return true;
}

bool ToolWindows::RaiseVisible() {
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
