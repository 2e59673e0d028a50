// SPDX-License-Identifier: GPL-3.0-or-later
// ToolWindows: the registry of the bar's tool windows: each exists once, sits below the bar or
// centred on the screen, follows the bar, is deleted when it is done and forgotten when it goes.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <concepts>

// A window that has a Closed() signal says with it when it is done, which may come after its
// close event (a window still waiting for the network closes first and is done later).
template <class Window>
concept SaysClosed = requires(Window* window) {
    &Window::Closed;
};

// What a second command does while its window exists.
enum class ToolWindowIfOpen { Ignore, Raise };
// How a tool window is opened. Outside the class, so that it is complete where Open's default
// argument needs it.
struct ToolWindowOptions {
    // Follows the bar when it is dragged; false: centred while the bar is hidden, and stays.
    bool FollowsBar = true;
    ToolWindowIfOpen Existing = ToolWindowIfOpen::Ignore;
    // Centred on the screen even while the bar is visible (a window that hides the bar).
    bool Centred = false;
};

class ToolWindows : public QObject {
    Q_OBJECT
public:
    using IfOpen = ToolWindowIfOpen;
    using Options = ToolWindowOptions;

    // screen: the area windows must stay inside (the screen size at start).
    ToolWindows(QWidget& bar, const QRect& screen);

    // The registered window of that class, or null.
    template <class Window> Window* Find() const {
        for (const Entry& entry : windows_) {
            if (auto* window = qobject_cast<Window*>(entry.Window.data()))
                return window;
        }
        return nullptr;
    }

    // The one opener of every tool window. While a window of that class exists it is raised
    // (IfOpen::Raise) or left alone, and null is returned. Otherwise make() creates it, ready
    // to show; it is registered, placed, shown in front and returned. It is placed by the bar
    // as the command found it: below the bar when the bar was visible, even when the new
    // window hid it.
    template <class Window, class Make> Window* Open(Make make, Options options = {}) {
        if (Window* open = Find<Window>()) {
            if (options.Existing == IfOpen::Raise)
                Show(open);
            return nullptr;
        }
        const bool belowBar = bar_.isVisible() && !options.Centred;
        Window* window = make();
        Register(window, options.FollowsBar);
        Show(window, belowBar);
        return window;
    }

    // Keeps the window until it is destroyed; windows that follow the bar move with it. The
    // one deletion rule: the registry deletes the window (deleteLater) when it is done, that is
    // when it emits Closed() if it has that signal, else when it is closed.
    template <class Window> void Register(Window* window, bool followsBar = true) {
        if constexpr (SaysClosed<Window>)
            connect(window, &Window::Closed, window, &QObject::deleteLater);
        else
            window->setAttribute(Qt::WA_DeleteOnClose);
        Keep(window, followsBar);
    }
    // Places the window, shows it and brings it to the front.
    void Show(QWidget* window) { Show(window, bar_.isVisible()); }
    void Show(QWidget* window, bool belowBar);
    // Below the bar with the same left edge while the bar is visible (or belowBar), else
    // centred on the screen; moved inside the screen where it would stick out.
    void Place(QWidget* window) const { Place(window, bar_.isVisible()); }
    void Place(QWidget* window, bool belowBar) const;
    // Brings the newest visible window to the front; false when none is visible.
    bool RaiseVisible();
    // The bar moved: the windows that follow it move below it.
    void FollowBar();
    // While any tool window is visible the bar's menu does not open.
    bool AnyVisible() const;
    // Closes every open window as its own Close does, so each may ask about unsaved work;
    // false when one stays open.
    bool CloseAll();

private:
    struct Entry {
        QPointer<QWidget> Window;
        bool FollowsBar = true;
    };
    void Keep(QWidget* window, bool followsBar);

    QWidget& bar_;
    QRect screen_;
    QList<Entry> windows_;
};
