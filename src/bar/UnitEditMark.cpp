// UnitEditMark: the bookmark editor's widgets and wiring; the file work is BookmarkFile's.
#include "UnitEditMark.h"

#include "BarLook.h"
#include "Bookmarks.h"
#include "Dialogs.h"
#include "ProgramContext.h"
#include "QvlFunc.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

namespace {
// Both position boxes share the range 1 to 99999, and the arrows move by 10. QSpinBox clamps what
// setValue passes it, so a position of 0 would show as 1.
QSpinBox* PositionBox(QWidget* parent, const char* name) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(1, 99999);
    box->setSingleStep(10);
    return box;
}

// The geometry counts from the parent's corner: OkBtn at (204, 118) lies inside the group box,
// while EditBtn at (140, 262) is measured from the dialog. The caption stays empty until Refresh
// sets it.
QPushButton* Button(QWidget* parent, const char* name, QRect geometry) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    return button;
}
} // namespace

// Builds and wires the widgets but leaves the list empty and nearly every caption blank; Refresh
// has to run before the window is of use. Each widget has the dialog or the group box as its
// parent, which deletes it.
TFrmEditMark::TFrmEditMark(BookmarkHost& host, Dialogs& dialogs, const ProgramContext& context,
                           QWidget* bar)
    : QDialog(bar, ToolWindowFlags()), host_(host), dialogs_(dialogs), context_(context) {
    setObjectName(QStringLiteral("FrmEditMark"));
    setFixedSize(384, 291);

    BMListBox = new QListWidget(this);
    BMListBox->setObjectName(QStringLiteral("BMListBox"));
    BMListBox->setGeometry(0, 0, 384, 257);
    EditBtn = Button(this, "EditBtn", {140, 262, 75, 25});
    DeleteBtn = Button(this, "DeleteBtn", {222, 262, 75, 25});
    CloseBtn = Button(this, "CloseBtn", {304, 262, 75, 25});

    // Created after the list so that it stacks above it: the panel covers y 54 to 204 of a list
    // that reaches down to 257.
    BMGroupBox = new QGroupBox(this);
    BMGroupBox->setObjectName(QStringLiteral("BMGroupBox"));
    BMGroupBox->setGeometry(6, 54, 372, 150);
    // Without its own background the rows of the list underneath would show through the panel.
    BMGroupBox->setAutoFillBackground(true);
    // The name is shown, not edited: a bookmark keeps its vocabulary.
    VocLabel = new QLabel(QStringLiteral("Vocabulary"), BMGroupBox);
    VocLabel->setObjectName(QStringLiteral("VocLabel"));
    VocLabel->setGeometry(12, 26, 100, 20);
    VolEdit = new QLineEdit(BMGroupBox);
    VolEdit->setObjectName(QStringLiteral("VolEdit"));
    VolEdit->setReadOnly(true);
    VolEdit->setGeometry(120, 24, 240, 24);
    QPalette readOnly = VolEdit->palette();
    readOnly.setColor(QPalette::Base, readOnly.color(QPalette::Window));
    VolEdit->setPalette(readOnly);
    StartLabel = new QLabel(BMGroupBox);
    StartLabel->setObjectName(QStringLiteral("StartLabel"));
    StartLabel->setGeometry(12, 58, 100, 20);
    StartSpinEdit = PositionBox(BMGroupBox, "StartSpinEdit");
    StartSpinEdit->setGeometry(120, 56, 100, 24);
    EndLabel = new QLabel(BMGroupBox);
    EndLabel->setObjectName(QStringLiteral("EndLabel"));
    EndLabel->setGeometry(12, 90, 100, 20);
    EndSpinEdit = PositionBox(BMGroupBox, "EndSpinEdit");
    EndSpinEdit->setGeometry(120, 88, 100, 24);
    VocLabel->setBuddy(VolEdit);
    StartLabel->setBuddy(StartSpinEdit);
    EndLabel->setBuddy(EndSpinEdit);
    OkBtn = Button(BMGroupBox, "OkBtn", {204, 118, 75, 25});
    CancelBtn = Button(BMGroupBox, "CancelBtn", {285, 118, 75, 25});
    BMGroupBox->hide();

    // Two separate tab chains, one for the list with its buttons and one for the panel; ShowPanel
    // decides which of them is in use.
    setTabOrder(BMListBox, EditBtn);
    setTabOrder(EditBtn, DeleteBtn);
    setTabOrder(DeleteBtn, CloseBtn);
    setTabOrder(VolEdit, StartSpinEdit);
    setTabOrder(StartSpinEdit, EndSpinEdit);
    setTabOrder(EndSpinEdit, OkBtn);
    setTabOrder(OkBtn, CancelBtn);

    connect(EditBtn, &QPushButton::clicked, this, &TFrmEditMark::EditBtnClick);
    connect(DeleteBtn, &QPushButton::clicked, this, &TFrmEditMark::DeleteBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::close);
    connect(OkBtn, &QPushButton::clicked, this, &TFrmEditMark::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TFrmEditMark::CancelBtnClick);
    // The slot takes no argument, so the item from the signal is dropped and EditBtnClick works on
    // the current row, as it does for the button.
    connect(BMListBox, &QListWidget::itemDoubleClicked, this, &TFrmEditMark::EditBtnClick);
}

QString TFrmEditMark::Text(const char* section, const char* key) const {
    return context_.LangText(QLatin1String(section), QLatin1String(key));
}

// Also puts the window back into its list state: a panel still open is closed and its values are
// not written.
void TFrmEditMark::Refresh() {
    setWindowTitle(Text("Bookmark", "MarkEditWin"));
    CloseBtn->setText(Text("Common", "Close"));
    OkBtn->setText(Text("Common", "OK"));
    CancelBtn->setText(Text("Common", "Cancel"));
    EditBtn->setText(Text("Bookmark", "Edit"));
    DeleteBtn->setText(Text("Bookmark", "Delete"));
    BMGroupBox->setTitle(Text("Bookmark", "EditBookmark"));
    StartLabel->setText(Text("Bookmark", "StartPos"));
    EndLabel->setText(Text("Bookmark", "EndPos"));
    ShowPanel(false);
    LoadRows();
}

void TFrmEditMark::LoadRows() {
    // Taken before clear(), which resets the current row to -1. After a deletion the same number
    // picks the row that moved up: with rows 0 to 4, deleting row 2 selects the former row 3.
    const int row = BMListBox->currentRow();
    BMListBox->clear();
    const BookmarkFile file(host_.BookmarkPath());
    BMListBox->addItems(file.Lines());
    // Lines that are not text are named after the bookmarks, and can be neither chosen nor
    // changed; the file keeps them as they are.
    if (const QList<int> unreadable = file.UnreadableLines(); !unreadable.isEmpty()) {
        // The note has to come after the bookmarks, because Replace and Remove are given list rows
        // as positions among the file's bookmark lines. addItem hands the item over to the list.
        auto* note =
            new QListWidgetItem(FormatText(Text("Common", "UnreadableLines"),
                                           {unreadable.size(), QFileInfo(file.Path()).fileName()}));
        note->setFlags(Qt::NoItemFlags);
        BMListBox->addItem(note);
    }
    if (row >= 0 && row < BMListBox->count())
        BMListBox->setCurrentRow(row);
}

// Switches between list and panel. While the panel is open the list, Edit and Delete are disabled,
// so the selection cannot move away from the row being edited. Enter goes to OK with the panel
// open and to Edit otherwise.
void TFrmEditMark::ShowPanel(bool on) {
    BMListBox->setEnabled(!on);
    EditBtn->setEnabled(!on);
    DeleteBtn->setEnabled(!on);
    BMGroupBox->setVisible(on);
    OkBtn->setDefault(on);
    EditBtn->setDefault(!on);
    // Focus comes last, since a hidden or disabled widget cannot take it.
    if (on)
        StartSpinEdit->setFocus();
    else
        BMListBox->setFocus();
}

void TFrmEditMark::Inform(const char* key) {
    dialogs_.Message(this, Text("Bookmark", key), context_.InfoCaption, Dialogs::Icon::Information);
}

void TFrmEditMark::EditBtnClick() {
    QListWidgetItem* item = BMListBox->currentItem();
    // A current item need not be selected, so both are checked before a row counts as chosen.
    if (!item || !item->isSelected()) {
        Inform("Msg02");
        return;
    }
    QString error;
    // The row's text is the bookmark line itself. One that cannot be parsed gives the parser's
    // message, and the panel stays closed.
    const std::optional<BookmarkLine> line = ParseBookmarkLine(item->text(), &error);
    if (!line) {
        dialogs_.Message(this, error, context_.WarnCaption, Dialogs::Icon::Warning);
        return;
    }
    // Row and original text are both kept until OK, so that Replace can be told which line was
    // meant and how it read when editing began.
    editedRow_ = BMListBox->row(item);
    editedLine_ = item->text();
    VolEdit->setText(line->Vocabulary);
    StartSpinEdit->setValue(line->Start);
    EndSpinEdit->setValue(line->End);
    ShowPanel(true);
}

void TFrmEditMark::OkBtnClick() {
    const int start = StartSpinEdit->value();
    const int end = EndSpinEdit->value();
    // The end must lie beyond the start: 10 to 11 passes, 10 to 10 is refused. The panel stays
    // open for a correction.
    if (end <= start) {
        Inform("Msg01");
        return;
    }
    QString error;
    const bool written = BookmarkFile(host_.BookmarkPath())
                             .Replace(editedRow_, editedLine_,
                                      BookmarkLineText(VolEdit->text(), start, end), &error);
    // Only a false result with a message counts as a failure. False with an empty message means
    // the line was no longer there, and that goes on to the reload below.
    if (!written && !error.isEmpty()) {
        // The file is as it was; the panel stays open so that nothing typed is lost.
        dialogs_.Message(this, error, context_.WarnCaption, Dialogs::Icon::Warning);
        return;
    }
    // Written, or the line was deleted meanwhile: the list shows the file as it is now.
    ShowPanel(false);
    LoadRows();
    host_.BookmarksEdited();
}

void TFrmEditMark::CancelBtnClick() {
    // Nothing needs undoing: the file is untouched, and the next Edit overwrites the boxes and the
    // remembered row.
    ShowPanel(false);
}

void TFrmEditMark::DeleteBtnClick() {
    QListWidgetItem* item = BMListBox->currentItem();
    if (!item || !item->isSelected()) {
        Inform("Msg02");
        return;
    }
    if (dialogs_.OkCancel(this, Text("Bookmark", "Msg03"), context_.WarnCaption,
                          Dialogs::Icon::Warning) != Dialogs::Answer::Ok)
        return;
    QString error;
    // Row and text together name the line, and the result is read as in OkBtnClick: a false
    // without a message still reloads the list and tells the host.
    if (!BookmarkFile(host_.BookmarkPath()).Remove(BMListBox->row(item), item->text(), &error) &&
        !error.isEmpty()) {
        dialogs_.Message(this, error, context_.WarnCaption, Dialogs::Icon::Warning);
        return;
    }
    LoadRows();
    host_.BookmarksEdited();
}

// Escape in QDialog rejects the whole window. With the panel open it closes just the panel, and
// the early return keeps the base class from closing the window as well.
void TFrmEditMark::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && BMGroupBox->isVisible()) {
        CancelBtnClick();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
