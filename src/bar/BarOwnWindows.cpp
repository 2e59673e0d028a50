// SPDX-License-Identifier: GPL-3.0-or-later
// BarOwnWindows: the bar's side of the vocabulary chooser, the word list and the Bookmark menu.
#include "BarWindow.h"

#include "BarMenu.h"
#include "BookmarkEditor.h"
#include "Dialogs.h"
#include "ToolWindows.h"
#include "VocabularyChooser.h"
#include "WordListWindow.h"

#include <QAction>

namespace {
// The property that marks the Bookmark menu's items made from the file.
constexpr char kBookmarkRow[] = "bookmarkRow";
} // namespace

// A bookmark file may hold many thousands of lines: reading it and making its items waits
// until the menu is opened, so neither start-up nor Add pays for it.
void BarWindow::LoadBookmarkMenu() {
    bookmarkItemsStale_ = true;
    if (menu_->Submenu(BookmarkSubmenuKey)->isVisible())
        BuildBookmarkItems();
    else
        MirrorBookmarks();
}

// One checkable item per line of the bookmark file, after the menu table's items.
void BarWindow::BuildBookmarkItems() {
    if (!bookmarkItemsStale_)
        return;
    bookmarkItemsStale_ = false;
    QMenu* menu = menu_->Submenu(BookmarkSubmenuKey);
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions) {
        if (action->property(kBookmarkRow).isValid()) {
            menu->removeAction(action);
            action->deleteLater();
        }
    }
    const QStringList lines = core_.Bookmarks().BookmarkLines();
    for (int row = 0; row < lines.size(); ++row) {
        const QString line = lines[row];
        // A "&" in a vocabulary name is shown, not taken for a mnemonic.
        QAction* item = menu->addAction(QString(line).replace(u'&', QStringLiteral("&&")));
        item->setCheckable(true);
        item->setProperty(kBookmarkRow, row);
        connect(item, &QAction::triggered, &core_.Bookmarks(),
                [this, row, line] { core_.Bookmarks().PlayBookmark(row, line); });
    }
    MirrorBookmarks();
}

void BarWindow::MirrorBookmarks() {
    menu_->Mirror(core_);
    for (QAction* action : menu_->Submenu(BookmarkSubmenuKey)->actions()) {
        const QVariant row = action->property(kBookmarkRow);
        if (row.isValid())
            action->setChecked(row.toInt() == core_.Bookmarks().TickedBookmark());
    }
}

// The chooser comes to the front when it is open already; the list and the editor do not.
void BarWindow::OpenChooser() {
    tools_->Open<VocabularyChooser>(
        [this] {
            auto* chooser = new VocabularyChooser(play(), context_, this);
            chooser->Refresh();
            return chooser;
        },
        {true, ToolWindows::IfOpen::Raise});
}

void BarWindow::OpenWordList() {
    tools_->Open<WordListWindow>([this] {
        auto* list = new WordListWindow(play(), context_, this);
        list->Fill();
        return list;
    });
}

void BarWindow::OpenBookmarkEditor() {
    tools_->Open<BookmarkEditor>([this] {
        auto* editor = new BookmarkEditor(core_.Bookmarks(), *services_.Dialog, context_, this);
        editor->Refresh();
        return editor;
    });
}
