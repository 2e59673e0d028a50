// BarWindows: the bar's side of the vocabulary chooser, the word list and the Bookmark menu.
#include "UnitMain.h"

#include "BarMenu.h"
#include "ToolWindows.h"
#include "UnitEditMark.h"
#include "UnitSelDict.h"
#include "UnitWordList.h"

#include <QAction>

namespace {
// The property that marks the Bookmark menu's items made from the file.
constexpr char kBookmarkRow[] = "bookmarkRow";
} // namespace

void TFrmMain::ConnectVocabularyAndBookmarkItems() {
    connect(PopupMenu1->V11, &QAction::triggered, this, &TFrmMain::OpenChooser);
    connect(PopupMenu1->P14, &QAction::triggered, this, &TFrmMain::OpenWordList);
    connect(PopupMenu1->B11, &QAction::triggered, &core_, &BarCore::ToggleRecent);
    connect(PopupMenu1->B12, &QAction::triggered, &core_, &BarCore::AddBookmark);
    connect(PopupMenu1->B13, &QAction::triggered, this, &TFrmMain::OpenBookmarkEditor);
    connect(&core_, &BarCore::BookmarksChanged, this, &TFrmMain::LoadBookmarkMenu);
    connect(PopupMenu1->B1, &QMenu::aboutToShow, this, &TFrmMain::BuildBookmarkItems);
    LoadBookmarkMenu();
}

// A bookmark file may hold many thousands of lines: reading it and making its items waits
// until the menu is opened, so neither start-up nor Add pays for it.
void TFrmMain::LoadBookmarkMenu() {
    bookmarkItemsStale_ = true;
    if (PopupMenu1->B1->isVisible())
        BuildBookmarkItems();
    else
        MirrorBookmarks();
}

// One checkable item per line of the bookmark file, after the four fixed items.
void TFrmMain::BuildBookmarkItems() {
    if (!bookmarkItemsStale_)
        return;
    bookmarkItemsStale_ = false;
    QMenu* menu = PopupMenu1->B1;
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions) {
        if (action->property(kBookmarkRow).isValid()) {
            menu->removeAction(action);
            action->deleteLater();
        }
    }
    const QStringList lines = core_.BookmarkLines();
    for (int row = 0; row < lines.size(); ++row) {
        const QString line = lines[row];
        // A "&" in a vocabulary name is shown, not taken for a mnemonic.
        QAction* item = menu->addAction(QString(line).replace(u'&', QStringLiteral("&&")));
        item->setCheckable(true);
        item->setProperty(kBookmarkRow, row);
        connect(item, &QAction::triggered, &core_,
                [this, row, line] { core_.PlayBookmark(row, line); });
    }
    MirrorBookmarks();
}

void TFrmMain::MirrorBookmarks() {
    PopupMenu1->B11->setChecked(core_.Options().Recent);
    PopupMenu1->B12->setVisible(!core_.RangePlay());
    for (QAction* action : PopupMenu1->B1->actions()) {
        const QVariant row = action->property(kBookmarkRow);
        if (row.isValid())
            action->setChecked(row.toInt() == core_.TickedBookmark());
    }
}

void TFrmMain::OpenChooser() {
    auto* chooser = tools_->Find<TFrmSelDict>();
    if (!chooser) {
        chooser = new TFrmSelDict(core_, context_, this);
        connect(chooser, &QDialog::finished, chooser, &QObject::deleteLater);
        tools_->Register(chooser);
        chooser->Refresh();
    }
    tools_->Show(chooser);
}

void TFrmMain::OpenWordList() {
    if (tools_->Find<TFrmWordList>())
        return;
    auto* list = new TFrmWordList(core_, context_, this);
    connect(list, &QDialog::finished, list, &QObject::deleteLater);
    tools_->Register(list);
    list->Fill();
    tools_->Show(list);
}

void TFrmMain::OpenBookmarkEditor() {
    if (tools_->Find<TFrmEditMark>())
        return;
    auto* editor = new TFrmEditMark(core_, *services_.Dialog, context_, this);
    connect(editor, &QDialog::finished, editor, &QObject::deleteLater);
    tools_->Register(editor);
    editor->Refresh();
    tools_->Show(editor);
}
