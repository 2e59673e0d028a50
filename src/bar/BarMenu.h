// SPDX-License-Identifier: GPL-3.0-or-later
// BarMenu: PopupMenu1, the word bar's pop-up menu, built from the menu table (BarMenuTable.h).
#pragma once

#include "BarMenuTable.h"

#include <QMenu>

#include <functional>

class ProgramContext;
class QAction;

class BarMenu : public QMenu {
    Q_OBJECT
public:
    // choose runs when an item of the table is chosen.
    using Choose = std::function<void(const BarMenuRow& row, bool checked)>;
    BarMenu(QWidget* bar, std::span<const BarMenuRow> rows, Choose choose);

    // Captions from the language file's [Menu] section.
    void ApplyTexts(const ProgramContext& context);
    // The check marks and the offered items follow the core.
    void Mirror(const BarCore& core);
    // Opens centred horizontally on the position.
    void PopupAt(const QPoint& globalPos);
    // The items with shortcut keys, which the bar also carries so they work while it has focus.
    QList<QAction*> ShortcutItems() const;
    // The item or submenu of that caption key, null when there is none.
    QAction* Item(const char* key) const;
    QMenu* Submenu(const char* key) const;

private:
    struct Built {
        const BarMenuRow* Row;
        QAction* Action;
    };
    std::span<const BarMenuRow> rows_;
    QList<Built> built_;
};
