// BarLook: flags and colours.
#include "BarLook.h"

#include <QFrame>
#include <QPalette>

Qt::WindowFlags BarWindowFlags(bool topmost) {
    Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint;
    if (topmost)
        flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

Qt::WindowFlags PopupWindowFlags() {
    return BarWindowFlags(true);
}

Qt::WindowFlags ToolWindowFlags() {
    return Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

Qt::WindowFlags HandleWindowFlags() {
    return PopupWindowFlags() | Qt::WindowDoesNotAcceptFocus;
}

QColor SkyBlue() {
    return QColor(166, 202, 240);
}

QColor BracketBlue() {
    return QColor(Qt::blue);
}

void MakeSkyPanel(QFrame* panel) {
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setLineWidth(1);
    QPalette sky = panel->palette();
    sky.setColor(QPalette::Window, SkyBlue());
    panel->setPalette(sky);
    panel->setAutoFillBackground(true);
}
