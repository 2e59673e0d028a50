// SPDX-License-Identifier: GPL-3.0-or-later
// HintWindow: chooses the tool tip's font for the control the tip belongs to.
#include "HintWindow.h"

#include <QApplication>
#include <QEvent>
#include <QToolTip>
#include <QWidget>

namespace {
constexpr char KeepStandardHintProperty[] = "standardHint";
}

HintWindow::HintWindow(const QString& chineseFont, QObject* parent)
    : QObject(parent), hintFont_(chineseFont, 24), standardFont_(QToolTip::font()) {
    qApp->installEventFilter(this);
    QToolTip::setFont(hintFont_);
}

HintWindow::~HintWindow() {
    QToolTip::setFont(standardFont_);
}

void HintWindow::KeepStandardHint(QWidget* widget) {
    widget->setProperty(KeepStandardHintProperty, true);
}

QFont HintWindow::FontFor(const QWidget* widget) const {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->property(KeepStandardHintProperty).toBool())
            return standardFont_;
    }
    return hintFont_;
}

bool HintWindow::eventFilter(QObject* watched, QEvent* event) {
    // The font is chosen just before Qt shows the tip for this control.
    if (event->type() == QEvent::ToolTip && watched->isWidgetType())
        QToolTip::setFont(FontFor(static_cast<QWidget*>(watched)));
    return false;
}
