// SPDX-License-Identifier: GPL-3.0-or-later
// BarTray: QSystemTrayIcon where a tray host exists, a handle window where none does.
#include "BarTray.h"

#include "BarLook.h"
#include "Workspaces.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSystemTrayIcon>

namespace {
// Frameless, top-most, no task-bar entry, and never taking the focus: in Secret display the
// active window must stay the user's own.
class TrayHandle : public QLabel {
public:
    TrayHandle(BarTray& tray, const QIcon& icon, const QString& tip)
        : QLabel(nullptr, HandleWindowFlags()), tray_(tray) {
        setObjectName(QStringLiteral("TrayHandle"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_DeleteOnClose);
        setPixmap(icon.pixmap(24, 24));
        setFixedSize(28, 28);
        setAlignment(Qt::AlignCenter);
        setToolTip(tip);
        // Qt shows tool tips only over the active window; the handle never becomes one.
        setAttribute(Qt::WA_AlwaysShowToolTips);
    }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override {
        emit tray_.MenuRequested(event->globalPos());
    }
    // A press and release in place brings the bar back; moving while pressed drags the handle.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return QLabel::mousePressEvent(event);
        // The grip is in window coordinates and the press point in screen coordinates: the first
        // keeps the same spot under the pointer, the second measures how far it has travelled.
        grip_ = event->position().toPoint();
        pressedAt_ = event->globalPosition().toPoint();
        dragging_ = false;
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton))
            return QLabel::mouseMoveEvent(event);
        const QPoint global = event->globalPosition().toPoint();
        // The distance is |dx| + |dy|: 2 right and 1 down makes 3 and is still a click, 2 and 2
        // makes 4 and starts a drag. Once dragging, the limit no longer counts, so coming back to
        // the start does not turn the drag into a click.
        if (!dragging_ && (global - pressedAt_).manhattanLength() < 4)
            return;
        dragging_ = true;
        move(global - grip_);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return QLabel::mouseReleaseEvent(event);
        if (!dragging_)
            emit tray_.BarRequested();
        dragging_ = false;
    }
    // The queued call has the handle as its context object, so it is dropped if the handle is
    // deleted first.
    void showEvent(QShowEvent* event) override {
        QLabel::showEvent(event);
        // Mapped only after this event; the workspace request has to follow it.
        QMetaObject::invokeMethod(
            this, [this] { ShowOnAllWorkspaces(this); }, Qt::QueuedConnection);
    }

private:
    BarTray& tray_;
    QPoint grip_;
    QPoint pressedAt_;
    bool dragging_ = false;
};

QIcon PlainIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(SkyBlue());
    QPainter painter(&pixmap);
    painter.setPen(QColor(0, 0, 160));
    // A 1-pixel pen draws a 31 by 31 rectangle over pixels 0 to 31, so all four edges fall inside
    // the 32-pixel picture.
    painter.drawRect(0, 0, 31, 31);
    return QIcon(pixmap);
}
} // namespace

BarTray::BarTray(QObject* parent) : QObject(parent) {}

BarTray::~BarTray() {
    Remove();
}

// The tray host is looked for at each call, so a later Add can change from the handle to the icon.
// Removing the old one first keeps the two from being shown together.
void BarTray::Add(const QIcon& icon, const QString& tip, const QPoint& handlePos) {
    Remove();
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        tray_ = new QSystemTrayIcon(icon, this);
        tray_->setToolTip(tip.left(127));
        connect(tray_, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    // The activation signal carries no position, so the menu opens at the mouse
                    // pointer. Reasons not named here, such as a middle click, are ignored.
                    if (reason == QSystemTrayIcon::Context)
                        emit MenuRequested(QCursor::pos());
                    else if (reason == QSystemTrayIcon::Trigger ||
                             reason == QSystemTrayIcon::DoubleClick)
                        emit BarRequested();
                });
        tray_->show();
        return;
    }
    handle_ = new TrayHandle(*this, icon, tip.left(127));
    handle_->move(handlePos);
    handle_->show();
}

// With neither icon nor handle present the text is not stored here; Add uses the tip it is given.
void BarTray::SetTip(const QString& tip) {
    if (tray_)
        tray_->setToolTip(tip.left(127));
    if (handle_)
        handle_->setToolTip(tip.left(127));
}

// The raw pointer has to be cleared by hand, while the QPointer clears itself. Deleting null does
// nothing, so repeated calls are harmless.
void BarTray::Remove() {
    delete tray_;
    tray_ = nullptr;
    delete handle_.data();
}

// The folder has to end with a slash because "img/" is appended directly. Missing sizes are
// skipped, and the drawn icon is used only if none could be added.
QIcon ProgramIcon(const QString& programFolder) {
    QIcon icon;
    for (const char* name : {"lingtide-16.png", "lingtide-32.png", "lingtide-48.png",
                             "lingtide-64.png", "lingtide.png"}) {
        const QString path = programFolder + QStringLiteral("img/") + QLatin1String(name);
        if (QFile::exists(path))
            icon.addFile(path);
    }
    return icon.isNull() ? PlainIcon() : icon;
}
