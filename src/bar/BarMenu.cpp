// SPDX-License-Identifier: GPL-3.0-or-later
// BarMenu: building PopupMenu1 from the table, its captions and its check marks.
#include "BarMenu.h"

#include "ProgramContext.h"

#include <QAction>

// Turns the rows into Qt actions once, in table order, and keeps each non-separator row paired
// with its action in built_. Later calls walk those pairs to set captions, check marks and
// visibility. Captions start empty, so ApplyTexts has to run before the menu is readable. The
// pairs and the click handlers point into the rows, so the table must outlive the menu.
BarMenu::BarMenu(QWidget* bar, std::span<const BarMenuRow> rows, Choose choose)
    : QMenu(bar), rows_(rows) {
    setObjectName(QStringLiteral("PopupMenu1"));
    for (const BarMenuRow& row : rows_) {
        // The submenu is found by object name among the menus made so far, so its own row must
        // stand above the rows inside it; otherwise this is null and the next use crashes.
        QMenu* in = row.In ? Submenu(row.In) : this;
        if (row.IsSeparator()) {
            in->addSeparator();
            continue;
        }
        QAction* action = nullptr;
        if (row.IsSubmenu()) {
            QMenu* sub = addMenu(QString());
            sub->setObjectName(QLatin1String(row.Key));
            action = sub->menuAction();
        } else {
            action = in->addAction(QString());
            action->setCheckable(row.Checked != nullptr);
            if (row.HasShortcut())
                action->setShortcut(row.Shortcut);
            // Qt flips a checkable action before it emits triggered, so checked is the state the
            // user asks for; for other items it is false.
            connect(action, &QAction::triggered, this,
                    [&row, choose](bool checked) { choose(row, checked); });
        }
        action->setObjectName(QLatin1String(row.Key));
        built_.append({&row, action});
    }
}

QMenu* BarMenu::Submenu(const char* key) const {
    return findChild<QMenu*>(QLatin1String(key), Qt::FindDirectChildrenOnly);
}

QAction* BarMenu::Item(const char* key) const {
    for (const Built& built : built_) {
        if (qstrcmp(built.Row->Key, key) == 0)
            return built.Action;
    }
    return nullptr;
}

void BarMenu::ApplyTexts(const ProgramContext& context) {
    for (const Built& built : built_)
        built.Action->setText(
            context.LangText(QStringLiteral("Menu"), QLatin1String(built.Row->Key)));
}

void BarMenu::Mirror(const BarCore& core) {
    for (const Built& built : built_) {
        // setChecked emits toggled but not triggered, so mirroring the core cannot run a command
        // again.
        if (built.Row->Checked)
            built.Action->setChecked(built.Row->Checked(core));
        if (built.Row->Offered)
            built.Action->setVisible(built.Row->Offered(core));
    }
}

void BarMenu::PopupAt(const QPoint& globalPos) {
    // With a width hint of 200, a click at x = 500 puts the left edge at 400; the top edge stays
    // at the click.
    popup(globalPos - QPoint(sizeHint().width() / 2, 0));
}

QList<QAction*> BarMenu::ShortcutItems() const {
    QList<QAction*> items;
    for (const Built& built : built_) {
        if (built.Row->HasShortcut())
            items.append(built.Action);
    }
    return items;
}
