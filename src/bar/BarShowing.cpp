// SPDX-License-Identifier: GPL-3.0-or-later
// BarShowing: how the bar shows itself: in front and on top, or as the tray icon of a hidden
// display mode, and the display mode of the last run restored at start.
#include "BarWindow.h"

#include "BarLook.h"
#include "BarTray.h"
#include "IniFile.h"
#include "ProgramContext.h"
#include "Settings.h"

#include <QFrame>
#include <QTimer>
#include <QToolTip>

void BarWindow::AddTrayIcon() {
    tray_->Add(ProgramIcon(context_.ProgramFolder()),
               core_.Play().Words().isEmpty() ? context_.AppName : HintText(), pos());
}

void BarWindow::RemoveTrayIcon() {
    if (tray_)
        tray_->Remove();
}

bool BarWindow::TrayIconShown() const {
    return tray_->IsShown();
}

QWidget* BarWindow::TrayHandle() const {
    return tray_->Handle();
}

void BarWindow::RestoreDisplayMode() {
    if (play().StartMode() != DisplayMode::Bar) {
        AddTrayIcon();
        play().SetStartDisplayMode(play().StartMode());
    } else {
        ShowOnTop();
        RemoveTrayIcon();
    }
    // The first word at once rather than the placeholder for a whole interval.
    play().StepNow();
}

void BarWindow::ShowOnTop() {
    if (!play().Options().Topmost) {
        play().SetTopmost(true);
        setWindowFlags(BarWindowFlags(true));
    }
    ShowBarInFront();
}

void BarWindow::ShowBarInFront() {
    show();
    raise();
    activateWindow();
}

QString BarWindow::MenuHintText() const {
    return context_.LangText(QStringLiteral("FirstStart"), QStringLiteral("MenuHint"));
}

void BarWindow::ShowMenuHintOnce() {
    if (ReadSettingFlag(context_, Settings::MenuHintShown))
        return;
    menuHintPending_ = true;
    RefreshHint();
    try {
        WriteSetting(context_, Settings::MenuHintShown, true);
    } catch (const IniWriteError&) {
        // Settings that cannot be stored: the hint comes again next time, which does no harm.
    }
    // Once the bar stands on the screen, where the hint points to.
    QTimer::singleShot(1000, this, [this] {
        if (menuHintPending_ && isVisible())
            QToolTip::showText(mapToGlobal(QPoint(0, height())), HintText(), panel_, QRect(),
                               15000);
    });
}

void BarWindow::ForgetMenuHint() {
    if (!menuHintPending_)
        return;
    menuHintPending_ = false;
    QToolTip::hideText();
    RefreshHint();
}
