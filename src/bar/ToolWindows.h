// ToolWindows: the registry of the bar's tool windows: each exists once, sits below the bar or
// centred on the screen, follows the bar, and is forgotten when it goes.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

class ToolWindows : public QObject {
    Q_OBJECT
public:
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

    // The registered window of that class, else a new one from make(), registered; shown
    // placed and in front.
    template <class Window, class Make> Window* ShowOnce(Make make) {
        Window* window = Find<Window>();
        if (!window) {
            window = make();
            Register(window);
        }
        Show(window);
        return window;
    }

    // Keeps the window until it is destroyed. Windows that follow the bar move with it.
    void Register(QWidget* window, bool followsBar = true);
    // Places the window, shows it and brings it to the front.
    void Show(QWidget* window);
    // Below the bar with the same left edge while the bar is visible, else centred on the
    // screen; moved inside the screen where it would stick out.
    void Place(QWidget* window) const;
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
    QPoint InsideScreen(QPoint topLeft, QSize size) const;

    QWidget& bar_;
    QRect screen_;
    QList<Entry> windows_;
};
