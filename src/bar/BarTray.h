// SPDX-License-Identifier: GPL-3.0-or-later
// BarTray: the bar's icon in the notification area, or a small handle where there is none.
#pragma once

#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QSystemTrayIcon;
class QWidget;

class BarTray : public QObject {
    Q_OBJECT
public:
    explicit BarTray(QObject* parent = nullptr);
    ~BarTray() override;

    // Shows the icon with the tip. Without a tray host a small top-most handle window shows
    // the icon at handlePos instead: a hidden bar without it could not be reached again.
    void Add(const QIcon& icon, const QString& tip, const QPoint& handlePos);
    // Harmless when there is nothing to remove.
    void Remove();

    bool IsShown() const { return tray_ || handle_; }
    // The stand-in window while no tray host exists; null otherwise.
    QWidget* Handle() const { return handle_; }
    // The tool tip of the icon or the handle (the bar's current word); kept for the next Add.
    void SetTip(const QString& tip);

signals:
    // The right mouse button over the icon or the handle.
    void MenuRequested(const QPoint& globalPos);
    // A left click on the icon or the handle (not the end of a drag): the bar is wanted back.
    void BarRequested();

private:
    QSystemTrayIcon* tray_ = nullptr;
    QPointer<QWidget> handle_;
};

// The program's icon from the pictures of img/, or a plain one when they are missing.
QIcon ProgramIcon(const QString& programFolder);
