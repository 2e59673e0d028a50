// SPDX-License-Identifier: GPL-3.0-or-later
// WindowParts: named widgets, button rows and the tab order.
#include "WindowParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

QPushButton* NamedButton(QWidget* parent, const char* name, bool autoDefault) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(autoDefault);
    return button;
}

QLabel* NamedLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> left,
                       std::initializer_list<QWidget*> right) {
    auto* row = new QHBoxLayout;
    for (QWidget* widget : left)
        row->addWidget(widget);
    row->addStretch();
    for (QWidget* widget : right)
        row->addWidget(widget);
    return row;
}

void SetTabOrder(std::initializer_list<QWidget*> order) {
    QWidget* previous = nullptr;
    for (QWidget* widget : order) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void FitToTexts(QWidget& window, QSize usual) {
    QLayout* layout = window.layout();
    if (!layout) {
        window.setFixedSize(usual);
        return;
    }
    // A changed text posts a layout request; the sizes the layouts keep are stale until then.
    for (QLayout* inner : layout->findChildren<QLayout*>())
        inner->invalidate();
    layout->invalidate();
    window.setFixedSize(usual.expandedTo(layout->totalMinimumSize()));
    // The widgets stand where the layout puts them at once, not only once the window shows.
    layout->activate();
}
