// SPDX-License-Identifier: GPL-3.0-or-later
// BarDrag: dragging the bar by its picture, keeping it on a screen, and the picture's skin.
#include "BarWindow.h"

#include "Skins.h"
#include "ToolWindows.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>

namespace {
// How much of the bar's width stays on a screen, enough to grab it and drag it back.
constexpr int GrabWidth = 80;

QList<QRect> ScreenAreas() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->geometry());
    return areas;
}
} // namespace

// Clamps the wanted place to each screen in turn and keeps the result that moves it least. A place
// that already fits has distance 0 and stays; without screens the wanted place is returned.
QPoint KeepOnScreen(const QRect& wanted, const QList<QRect>& screens, int grab) {
    QPoint best = wanted.topLeft();
    long long bestDistance = -1;
    for (const QRect& area : screens) {
        const int keep = std::min(grab, wanted.width());
        // Sideways only `keep` pixels must stay visible: a bar 400 wide with a grab of 80 may have
        // x from -320 to 1840 on a screen 1920 wide. Up and down the whole height stays, and a bar
        // taller than the screen is held at its top.
        const int minX = area.left() - (wanted.width() - keep);
        const int maxX = area.right() + 1 - keep;
        const int maxY = std::max(area.top(), area.bottom() + 1 - wanted.height());
        const QPoint place(std::clamp(wanted.x(), minX, std::max(minX, maxX)),
                           std::clamp(wanted.y(), area.top(), maxY));
        const long long dx = place.x() - wanted.x();
        const long long dy = place.y() - wanted.y();
        const long long distance = dx * dx + dy * dy;
        // On a tie the earlier screen in the list wins.
        if (bestDistance < 0 || distance < bestDistance) {
            best = place;
            bestDistance = distance;
        }
    }
    return best;
}

void BarWindow::KeepBarOnScreen(int grab) {
    const QList<QRect> screens = ScreenAreas();
    if (!screens.isEmpty())
        move(KeepOnScreen(geometry(), screens, grab));
}

bool BarWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (watched == backdrop_ && (type == QEvent::MouseButtonPress ||
                                 type == QEvent::MouseButtonRelease || type == QEvent::MouseMove)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (type != QEvent::MouseMove && mouse->button() == Qt::LeftButton)
            dragStart_ = mouse->position().toPoint();
        else if (type == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton))
            DragImage(mouse);
    }
    if (watched == backdrop_ &&
        (type == QEvent::PaletteChange || type == QEvent::ApplicationPaletteChange)) {
        // Made again from the kept base, not from the picture shown, so one skin's result is never
        // the source of the next.
        const QImage base = backdrop_->property("skinBase").value<QImage>();
        if (!base.isNull())
            backdrop_->setPixmap(QPixmap::fromImage(SkinPicture(base, CurrentSkin())));
    }
    return QWidget::eventFilter(watched, event);
}

void BarWindow::DragImage(QMouseEvent* event) {
    const QPoint mouse = event->position().toPoint();
    // The mouse position is relative to the picture, which moves with the bar, so dragStart_ stays
    // fixed during a drag: pressed at 30 and now at 35, a bar at 100 goes to 105.
    int left = x() + mouse.x() - dragStart_.x();
    int top = y() + mouse.y() - dragStart_.y();
    // Near the left or top screen edge the bar snaps to it.
    if (left < 20)
        left = 0;
    if (top < 20)
        top = 0;
    move(left, top);
    // Works on the geometry just set by move; the tool windows follow last, once the place is
    // final.
    KeepBarOnScreen(GrabWidth);
    tools_->FollowBar();
}
