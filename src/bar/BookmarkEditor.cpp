// SPDX-License-Identifier: GPL-3.0-or-later
// BookmarkEditor: the bookmark editor's widgets and wiring; what it decides is BookmarkEditing's.
#include "BookmarkEditor.h"

#include "BarLook.h"
#include "Dialogs.h"
#include "ProgramContext.h"
#include "TextTools.h"
#include "VocabularyNames.h"
#include "WindowParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Builds the bookmark editor dialog and passes its clicks to editing_, which decides whether each
// step may go ahead. An edit runs in two steps: EditBtnClick starts it and fills the panel, then
// OkBtnClick commits the values typed there, or CancelBtnClick closes the panel. Each answer from
// editing_ passes through Tell, which shows any message and returns true only when the step was
// done, so a refused step ends its handler early. After a commit or deletion that succeeds,
// LoadRows rebuilds the list from the file. The texts and rows come from Refresh, not from the
// constructor, so it has to be called before the window is of use.
QSpinBox* PositionBox(QWidget* parent, const char* name) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(1, 99999);
    box->setSingleStep(10);
    return box;
}

QPushButton* Button(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    return button;
}
} // namespace

// The widgets are made without their language texts. BuildPanel has to run before LayOut, which
// puts the panel into the layout, and both before the tab order and the connections, which use the
// panel's boxes and buttons.
BookmarkEditor::BookmarkEditor(BookmarkHost& host, Dialogs& dialogs, const ProgramContext& context,
                               QWidget* bar)
    : QDialog(bar, ToolWindowFlags()), editing_(host), dialogs_(dialogs), context_(context) {
    setObjectName(QStringLiteral("FrmEditMark"));
    bookmarkList_ = new QListWidget(this);
    bookmarkList_->setObjectName(QStringLiteral("BMListBox"));
    editButton_ = Button(this, "EditBtn");
    deleteButton_ = Button(this, "DeleteBtn");
    closeButton_ = Button(this, "CloseBtn");
    BuildPanel();
    LayOut();

    setTabOrder(bookmarkList_, editButton_);
    setTabOrder(editButton_, deleteButton_);
    setTabOrder(deleteButton_, closeButton_);
    // The panel has a tab chain of its own, because the list, Edit and Delete are disabled while
    // it is open.
    setTabOrder(vocabularyBox_, startBox_);
    setTabOrder(startBox_, endBox_);
    setTabOrder(endBox_, okButton_);
    setTabOrder(okButton_, cancelButton_);

    connect(editButton_, &QPushButton::clicked, this, &BookmarkEditor::EditBtnClick);
    connect(deleteButton_, &QPushButton::clicked, this, &BookmarkEditor::DeleteBtnClick);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::close);
    connect(okButton_, &QPushButton::clicked, this, &BookmarkEditor::OkBtnClick);
    connect(cancelButton_, &QPushButton::clicked, this, &BookmarkEditor::CancelBtnClick);
    // A double click on a row does the same as Edit; the item the signal carries is dropped, and
    // the row is taken from the selection.
    connect(bookmarkList_, &QListWidget::itemDoubleClicked, this, &BookmarkEditor::EditBtnClick);
}

// The edit panel over the list: the vocabulary shown, the stretch's start and end edited.
void BookmarkEditor::BuildPanel() {
    bookmarkGroup_ = new QGroupBox(this);
    bookmarkGroup_->setObjectName(QStringLiteral("BMGroupBox"));
    bookmarkGroup_->setMinimumWidth(372);
    // The panel lies on top of the list, so it has to paint its own background or the rows would
    // show through.
    bookmarkGroup_->setAutoFillBackground(true);
    // The name is shown, not edited: a bookmark keeps its vocabulary.
    vocabularyLabel_ = new QLabel(QStringLiteral("Vocabulary"), bookmarkGroup_);
    vocabularyLabel_->setObjectName(QStringLiteral("VocLabel"));
    vocabularyBox_ = new QLineEdit(bookmarkGroup_);
    vocabularyBox_->setObjectName(QStringLiteral("VolEdit"));
    vocabularyBox_->setReadOnly(true);
    // The field takes the window's colour as its background, so that it looks like plain text and
    // not like a box to type in.
    QPalette readOnly = vocabularyBox_->palette();
    readOnly.setColor(QPalette::Base, readOnly.color(QPalette::Window));
    vocabularyBox_->setPalette(readOnly);
    startLabel_ = new QLabel(bookmarkGroup_);
    startLabel_->setObjectName(QStringLiteral("StartLabel"));
    startBox_ = PositionBox(bookmarkGroup_, "StartSpinEdit");
    endLabel_ = new QLabel(bookmarkGroup_);
    endLabel_->setObjectName(QStringLiteral("EndLabel"));
    endBox_ = PositionBox(bookmarkGroup_, "EndSpinEdit");
    vocabularyLabel_->setBuddy(vocabularyBox_);
    startLabel_->setBuddy(startBox_);
    endLabel_->setBuddy(endBox_);
    okButton_ = Button(bookmarkGroup_, "OkBtn");
    cancelButton_ = Button(bookmarkGroup_, "CancelBtn");
    auto* grid = new QGridLayout(bookmarkGroup_);
    grid->setContentsMargins(12, 8, 12, 8);
    grid->addWidget(vocabularyLabel_, 0, 0);
    grid->addWidget(vocabularyBox_, 0, 1, 1, 2);
    grid->addWidget(startLabel_, 1, 0);
    grid->addWidget(startBox_, 1, 1);
    grid->addWidget(endLabel_, 2, 0);
    grid->addWidget(endBox_, 2, 1);
    grid->addLayout(ButtonRow({}, {okButton_, cancelButton_}), 3, 0, 1, 3);
    // The empty third column takes the spare width, so the two position boxes stay narrow while
    // the name above them spans both columns.
    grid->setColumnStretch(2, 1);
    grid->setColumnMinimumWidth(0, 100);
    startBox_->setMinimumWidth(100);
    endBox_->setMinimumWidth(100);
    bookmarkGroup_->hide();
}

// The list fills the window, the buttons below it; the edit panel stands over the middle of
// the list while a line is edited (the list is disabled then).
void BookmarkEditor::LayOut() {
    auto* listArea = new QGridLayout;
    listArea->addWidget(bookmarkList_, 0, 0);
    // Both widgets share one cell. The list fills it, while the centred panel keeps its own size;
    // the panel was created after the list, so it is stacked above it.
    listArea->addWidget(bookmarkGroup_, 0, 0, Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 5, 4);
    layout->addLayout(listArea, 1);
    layout->addLayout(ButtonRow({}, {editButton_, deleteButton_, closeButton_}));
    FitToTexts(*this, UsualSize);
}

QString BookmarkEditor::Text(const char* section, const char* key) const {
    return context_.LangText(QLatin1String(section), QLatin1String(key));
}

// Sets the texts first, then fits the window to them, since their lengths depend on the language.
// An edit still open is dropped, because the panel is closed before the rows are read again.
void BookmarkEditor::Refresh() {
    setWindowTitle(Text("Bookmark", "MarkEditWin"));
    closeButton_->setText(Text("Common", "Close"));
    okButton_->setText(Text("Common", "OK"));
    cancelButton_->setText(Text("Common", "Cancel"));
    editButton_->setText(Text("Bookmark", "Edit"));
    deleteButton_->setText(Text("Bookmark", "Delete"));
    bookmarkGroup_->setTitle(Text("Bookmark", "EditBookmark"));
    startLabel_->setText(Text("Bookmark", "StartPos"));
    endLabel_->setText(Text("Bookmark", "EndPos"));
    FitToTexts(*this, UsualSize);
    ShowPanel(false);
    LoadRows();
}

void BookmarkEditor::LoadRows() {
    // Remembered before clear(), which loses the current row.
    const int row = bookmarkList_->currentRow();
    bookmarkList_->clear();
    const BookmarkFile::Listing listing = editing_.List();
    // Each line names its vocabulary as the chooser does; the item keeps the file's line.
    for (const QString& line : listing.Lines) {
        // A line that does not parse as a bookmark is still listed, as its raw text, so that the
        // rows keep step with the lines.
        const std::optional<BookmarkLine> parsed = ParseBookmarkLine(line);
        auto* item = new QListWidgetItem(
            parsed ? BookmarkLineText(VocabularyDisplayName(parsed->Vocabulary, context_),
                                      parsed->Start, parsed->End)
                   : line,
            bookmarkList_);
        item->setData(Qt::UserRole, line);
    }
    // Lines that are not text are named after the bookmarks, and can be neither chosen nor
    // changed; the file keeps them as they are.
    if (const int unreadable = static_cast<int>(listing.Unreadable.size()); unreadable > 0) {
        // Made without the list as parent and added once its flags are set. It carries no line of
        // the file under Qt::UserRole.
        auto* note = new QListWidgetItem(
            FormatText(Text("Common", "UnreadableLines"), {unreadable, editing_.FileName()}));
        note->setFlags(Qt::NoItemFlags);
        bookmarkList_->addItem(note);
    }
    // The same position is chosen again, not the same bookmark. With five bookmarks and no note,
    // deleting row 2 selects the one that moved up into row 2; deleting row 4 leaves four rows, so
    // nothing is selected.
    if (row >= 0 && row < bookmarkList_->count())
        bookmarkList_->setCurrentRow(row);
}

// Switches between choosing a row and editing it. With the list disabled, the selection cannot be
// moved by the user during an edit. Enabling and showing come before setFocus, as a disabled or
// hidden widget cannot take the focus. The default button changes too, so Enter in a position box
// means OK.
void BookmarkEditor::ShowPanel(bool on) {
    bookmarkList_->setEnabled(!on);
    editButton_->setEnabled(!on);
    deleteButton_->setEnabled(!on);
    bookmarkGroup_->setVisible(on);
    okButton_->setDefault(on);
    editButton_->setDefault(!on);
    if (on)
        startBox_->setFocus();
    else
        bookmarkList_->setFocus();
}

bool BookmarkEditor::Tell(const EditOutcome& outcome) {
    switch (outcome.What) {
    case EditOutcome::Kind::Done:
        return true;
    case EditOutcome::Kind::Inform:
        // InfoKey names a text in the language file's Bookmark section, whereas Warning is already
        // the text to show.
        dialogs_.Message(this, Text("Bookmark", outcome.InfoKey), context_.InfoCaption,
                         Dialogs::Icon::Information);
        return false;
    case EditOutcome::Kind::Warn:
        dialogs_.Message(this, outcome.Warning, context_.WarnCaption, Dialogs::Icon::Warning);
        return false;
    }
    // Every case above returns; this line serves a value that none of them names.
    return false;
}

// An item can be current without being selected, so both are asked for; otherwise a row that is
// not highlighted could be edited or deleted.
int BookmarkEditor::SelectedRow() const {
    QListWidgetItem* item = bookmarkList_->currentItem();
    return item && item->isSelected() ? bookmarkList_->row(item) : -1;
}

// Returns the stored line, not the text on display, which may show another name for the
// vocabulary. The row must exist: item() gives null for -1, and the result is used unchecked.
QString BookmarkEditor::LineOf(int row) const {
    return bookmarkList_->item(row)->data(Qt::UserRole).toString();
}

void BookmarkEditor::EditBtnClick() {
    const int row = SelectedRow();
    // With no row selected, an empty line goes along with -1, since LineOf may not be called for
    // it. Begin then decides what the user is told.
    if (!Tell(editing_.Begin(row, row < 0 ? QString() : LineOf(row))))
        return;
    // The name the chooser shows; the bookmark keeps the file name.
    vocabularyBox_->setText(VocabularyDisplayName(editing_.Edited().Vocabulary, context_));
    // The box limits what it is given to 1 through 99999, so a start of 0 would appear as 1.
    startBox_->setValue(editing_.Edited().Start);
    endBox_->setValue(editing_.Edited().End);
    ShowPanel(true);
}

void BookmarkEditor::OkBtnClick() {
    // On a failed write the panel stays open so that nothing typed is lost.
    if (!Tell(editing_.Commit(editing_.Edited().Vocabulary, startBox_->value(), endBox_->value())))
        return;
    // Written, or the line was deleted meanwhile: the list shows the file as it is now.
    ShowPanel(false);
    LoadRows();
}

void BookmarkEditor::CancelBtnClick() {
    ShowPanel(false);
}

void BookmarkEditor::DeleteBtnClick() {
    const int row = SelectedRow();
    // Asked before the confirmation, so that the user is not made to confirm a deletion that is
    // refused anyway.
    if (!Tell(editing_.CanDelete(row)))
        return;
    if (dialogs_.OkCancel(this, Text("Bookmark", "Msg03"), context_.WarnCaption,
                          Dialogs::Icon::Warning) != Dialogs::Answer::Ok)
        return;
    // The row goes together with the line it showed when the list was last loaded, as the file may
    // have changed since.
    if (!Tell(editing_.Delete(row, LineOf(row))))
        return;
    LoadRows();
}

void BookmarkEditor::keyPressEvent(QKeyEvent* event) {
    // QDialog would close the whole window on Escape, so the key is used up here while the panel
    // is open.
    if (event->key() == Qt::Key_Escape && bookmarkGroup_->isVisible()) {
        CancelBtnClick();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
