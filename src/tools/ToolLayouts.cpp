#include "ToolLayouts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

QPushButton* NamedButton(QWidget* parent, const char* name, bool autoDefault) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(autoDefault);
    return button;
}

QPlainTextEdit* TextPane(QWidget* parent, const char* name) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QLatin1String(name));
    memo->setMinimumHeight(210);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setTabChangesFocus(true);
    return memo;
}

QStatusBar* StatusBarWithPanels(QWidget* parent, QLabel* (&panels)[3]) {
    auto* status = new QStatusBar(parent);
    status->setSizeGripEnabled(false);
    const int widths[] = {200, 200, 120};
    for (int i = 0; i < 3; ++i) {
        panels[i] = new QLabel(status);
        panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panels[i]->setFixedWidth(widths[i]);
        status->addWidget(panels[i]);
    }
    return status;
}
