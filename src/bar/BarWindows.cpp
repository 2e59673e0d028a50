// BarWindows: the bar's side of the vocabulary chooser, the word list and the Bookmark menu.
#include "UnitMain.h"

#include "BarMenu.h"
#include "Dialogs.h"
#include "ToolWindows.h"
#include "UnitEditMark.h"
#include "UnitSelDict.h"
#include "UnitWordList.h"

#include <QAction>

namespace {
// The property that marks the Bookmark menu's items made from the file.
constexpr char kBookmarkRow[] = "bookmarkRow";
} // namespace

// A bookmark file may hold many thousands of lines: reading it and making its items waits
// until the menu is opened, so neither start-up nor Add pays for it.
void TFrmMain::LoadBookmarkMenu() {
    bookmarkItemsStale_ = true;
    if (PopupMenu1->Submenu(BookmarkSubmenuKey)->isVisible())
        BuildBookmarkItems();
    else
        MirrorBookmarks();
}

// One checkable item per line of the bookmark file, after the menu table's items.
void TFrmMain::BuildBookmarkItems() {
    if (!bookmarkItemsStale_)
        return;
    bookmarkItemsStale_ = false;
    QMenu* menu = PopupMenu1->Submenu(BookmarkSubmenuKey);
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

void TFrmMain::MirrorBookmarks() {
    PopupMenu1->Mirror(core_);
    for (QAction* action : PopupMenu1->Submenu(BookmarkSubmenuKey)->actions()) {
        const QVariant row = action->property(kBookmarkRow);
        if (row.isValid())
            action->setChecked(row.toInt() == core_.Bookmarks().TickedBookmark());
    }
}

// The chooser comes to the front when it is open already; the list and the editor do not.
void TFrmMain::OpenChooser() {
    tools_->Open<TFrmSelDict>(
        [this] {
            auto* chooser = new TFrmSelDict(play(), context_, this);
            chooser->Refresh();
            return chooser;
        },
        {true, ToolWindows::IfOpen::Raise});
}

void TFrmMain::OpenWordList() {
    tools_->Open<TFrmWordList>([this] {
        auto* list = new TFrmWordList(play(), context_, this);
        list->Fill();
        return list;
    });
}

void TFrmMain::OpenBookmarkEditor() {
    tools_->Open<TFrmEditMark>([this] {
        auto* editor = new TFrmEditMark(core_.Bookmarks(), *services_.Dialog, context_, this);
        editor->Refresh();
        return editor;
    });
}
