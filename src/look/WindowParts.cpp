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
}

void FitButtonRow(std::initializer_list<QPushButton*> row) {
    QPushButton* const* const first = row.begin();
    const int count = int(row.size());
    if (count == 0)
        return;
    int right = first[count - 1]->geometry().right() + 1;
    for (int i = count - 1; i >= 0; --i) {
        QPushButton* const button = first[i];
        // The gap to the left neighbour, which has not moved yet.
        const int gap = i == 0 ? 0 : button->x() - (first[i - 1]->geometry().right() + 1);
        const int width = std::max(button->width(), button->sizeHint().width());
        button->setGeometry(right - width, button->y(), width, button->height());
        right -= width + gap;
    }
}
