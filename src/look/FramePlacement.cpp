// SPDX-License-Identifier: GPL-3.0-or-later
// FramePlacement: the frame's position set, and set again once the window manager framed it.
#include "FramePlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// Watches a newly shown window until its frame is known and stands where it belongs. A window
// that keeps its size gets no move event when it is framed, so it is looked at every 50 ms too;
// the keeper goes when the frame is right, or after two seconds.
class FrameKeeper : public QObject {
public:
    FrameKeeper(QWidget& window, FramePosition where)
        : QObject(&window), window_(window), where_(std::move(where)) {
        setObjectName(Name());
        window.installEventFilter(this);
        auto* again = new QTimer(this);
        connect(again, &QTimer::timeout, this, &FrameKeeper::Check);
        again->start(50);
        QTimer::singleShot(2000, this, &QObject::deleteLater);
    }

    static QString Name() { return QStringLiteral("FrameKeeper"); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ &&
            (event->type() == QEvent::Move || event->type() == QEvent::Show ||
             event->type() == QEvent::Resize))
            Check();
        return false;
    }

private:
    void Check() {
        if (!window_.isVisible())
            return;
        const QRect frame = window_.frameGeometry();
        const bool framed = frame != window_.geometry();
        const QPoint target = where_(frame.size());
        if (frame.topLeft() == target) {
            if (framed)
                deleteLater();
            return;
        }
        // Once the frame is known, move() places the frame; before, the window is placed for
        // the size it has now (it may have grown as it showed), and again once it is framed.
        window_.move(target);
    }

    QWidget& window_;
    FramePosition where_;
};

} // namespace

void PlaceFrame(QWidget& window, FramePosition where) {
    // The newest placement wins over one still waiting for the frame.
    for (QObject* keeper :
         window.findChildren<QObject*>(FrameKeeper::Name(), Qt::FindDirectChildrenOnly))
        delete keeper;
    const QRect frame = window.frameGeometry();
    window.move(where(frame.size()));
    if (!window.isVisible() || frame == window.geometry())
        new FrameKeeper(window, std::move(where));
}

QPoint InsideArea(const QRect& screen, QPoint topLeft, QSize frame) {
    if (screen.isEmpty())
        return topLeft;
    const int right = screen.x() + screen.width() - frame.width();
    const int bottom = screen.y() + screen.height() - frame.height();
    return {std::max(screen.x(), std::min(topLeft.x(), right)),
            std::max(screen.y(), std::min(topLeft.y(), bottom))};
}

QPoint CentredIn(const QRect& screen, QSize frame) {
    return InsideArea(screen,
                      {screen.x() + (screen.width() - frame.width()) / 2,
                       screen.y() + (screen.height() - frame.height()) / 2},
                      frame);
}

void CentreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect();
    PlaceFrame(window, [area](QSize frame) { return CentredIn(area, frame); });
}
