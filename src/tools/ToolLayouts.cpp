/*
 * Builds a named button and a named text pane as children of the given parent, which deletes them;
 * placing them and connecting their signals is left to the caller.
 */
#include "ToolLayouts.h"

#include <QPlainTextEdit>
#include <QPushButton>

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
