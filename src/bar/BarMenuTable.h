// SPDX-License-Identifier: GPL-3.0-or-later
// BarMenuTable: the bar's pop-up menu as one table, from top to bottom. Each row's caption key
// in the language file's [Menu] section is also its item's object name.
#pragma once

#include <QKeyCombination>

#include <span>

class BarCore;
class BarWindow;

struct BarMenuRow {
    // The caption key of the submenu the row is in; null: the menu itself.
    const char* In = nullptr;
    // The caption key; null: a separator.
    const char* Key = nullptr;
    QKeyCombination Shortcut = QKeyCombination::fromCombined(0);
    // What choosing the item does; null for a submenu or a separator.
    void (*Command)(BarWindow& bar, bool checked) = nullptr;
    // The item's check mark; null: the item has none.
    bool (*Checked)(const BarCore& core) = nullptr;
    // Whether the item is offered now (it is hidden otherwise); null: always.
    bool (*Offered)(const BarCore& core) = nullptr;

    bool HasShortcut() const {
        return Shortcut.key() != Qt::Key_unknown && Shortcut.toCombined() != 0;
    }
    bool IsSeparator() const { return Key == nullptr; }
    bool IsSubmenu() const { return In == nullptr && Key != nullptr && Command == nullptr; }
};

std::span<const BarMenuRow> BarMenuRows();

// Holds the rows; its commands reach the bar's private commands as its friend.
struct BarMenuTable {
    static const BarMenuRow Rows[];
};

// The Bookmark submenu, after whose rows one item per bookmark line follows.
inline constexpr char BookmarkSubmenuKey[] = "Menu5";
