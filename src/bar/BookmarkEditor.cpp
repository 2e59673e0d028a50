// BookmarkEditor: the bookmark editor's widgets and wiring; what it decides is BookmarkEditing's.
#include "BookmarkEditor.h"

#include "BarLook.h"
#include "Dialogs.h"
#include "ProgramContext.h"
#include "TextTools.h"
#include "WindowParts.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

namespace {
QSpinBox* PositionBox(QWidget* parent, const char* name) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(1, 99999);
    box->setSingleStep(10);
    return box;
}

QPushButton* Button(QWidget* parent, const char* name, QRect geometry) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    return button;
}
} // namespace

BookmarkEditor::BookmarkEditor(BookmarkHost& host, Dialogs& dialogs, const ProgramContext& context,
                               QWidget* bar)
    : QDialog(bar, ToolWindowFlags()), editing_(host), dialogs_(dialogs), context_(context) {
    setObjectName(QStringLiteral("FrmEditMark"));
    setFixedSize(384, 291);

    BMListBox = new QListWidget(this);
    BMListBox->setObjectName(QStringLiteral("BMListBox"));
    BMListBox->setGeometry(0, 0, 384, 257);
    EditBtn = Button(this, "EditBtn", {140, 262, 75, 25});
    DeleteBtn = Button(this, "DeleteBtn", {222, 262, 75, 25});
    CloseBtn = Button(this, "CloseBtn", {304, 262, 75, 25});
    BuildPanel();

    setTabOrder(BMListBox, EditBtn);
    setTabOrder(EditBtn, DeleteBtn);
    setTabOrder(DeleteBtn, CloseBtn);
    setTabOrder(VolEdit, StartSpinEdit);
    setTabOrder(StartSpinEdit, EndSpinEdit);
    setTabOrder(EndSpinEdit, OkBtn);
    setTabOrder(OkBtn, CancelBtn);

    connect(EditBtn, &QPushButton::clicked, this, &BookmarkEditor::EditBtnClick);
    connect(DeleteBtn, &QPushButton::clicked, this, &BookmarkEditor::DeleteBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::close);
    connect(OkBtn, &QPushButton::clicked, this, &BookmarkEditor::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &BookmarkEditor::CancelBtnClick);
    connect(BMListBox, &QListWidget::itemDoubleClicked, this, &BookmarkEditor::EditBtnClick);
}

// The edit panel over the list: the vocabulary shown, the stretch's start and end edited.
void BookmarkEditor::BuildPanel() {
    BMGroupBox = new QGroupBox(this);
    BMGroupBox->setObjectName(QStringLiteral("BMGroupBox"));
    BMGroupBox->setGeometry(6, 54, 372, 150);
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
}

QString BookmarkEditor::Text(const char* section, const char* key) const {
    return context_.LangText(QLatin1String(section), QLatin1String(key));
}

void BookmarkEditor::Refresh() {
    setWindowTitle(Text("Bookmark", "MarkEditWin"));
    CloseBtn->setText(Text("Common", "Close"));
    OkBtn->setText(Text("Common", "OK"));
    CancelBtn->setText(Text("Common", "Cancel"));
    EditBtn->setText(Text("Bookmark", "Edit"));
    DeleteBtn->setText(Text("Bookmark", "Delete"));
    FitButtonRow({EditBtn, DeleteBtn, CloseBtn});
    FitButtonRow({OkBtn, CancelBtn});
    BMGroupBox->setTitle(Text("Bookmark", "EditBookmark"));
    StartLabel->setText(Text("Bookmark", "StartPos"));
    EndLabel->setText(Text("Bookmark", "EndPos"));
    ShowPanel(false);
    LoadRows();
}

void BookmarkEditor::LoadRows() {
    const int row = BMListBox->currentRow();
    BMListBox->clear();
    const BookmarkFile::Listing listing = editing_.List();
    BMListBox->addItems(listing.Lines);
    // Lines that are not text are named after the bookmarks, and can be neither chosen nor
    // changed; the file keeps them as they are.
    if (const int unreadable = static_cast<int>(listing.Unreadable.size()); unreadable > 0) {
        auto* note = new QListWidgetItem(
            FormatText(Text("Common", "UnreadableLines"), {unreadable, editing_.FileName()}));
        note->setFlags(Qt::NoItemFlags);
        BMListBox->addItem(note);
    }
    if (row >= 0 && row < BMListBox->count())
        BMListBox->setCurrentRow(row);
}

void BookmarkEditor::ShowPanel(bool on) {
    BMListBox->setEnabled(!on);
    EditBtn->setEnabled(!on);
    DeleteBtn->setEnabled(!on);
    BMGroupBox->setVisible(on);
    OkBtn->setDefault(on);
    EditBtn->setDefault(!on);
    if (on)
        StartSpinEdit->setFocus();
    else
        BMListBox->setFocus();
}

bool BookmarkEditor::Tell(const EditOutcome& outcome) {
    switch (outcome.What) {
    case EditOutcome::Kind::Done:
        return true;
    case EditOutcome::Kind::Inform:
        dialogs_.Message(this, Text("Bookmark", outcome.InfoKey), context_.InfoCaption,
                         Dialogs::Icon::Information);
        return false;
    case EditOutcome::Kind::Warn:
        dialogs_.Message(this, outcome.Warning, context_.WarnCaption, Dialogs::Icon::Warning);
        return false;
    }
    return false;
}

int BookmarkEditor::SelectedRow() const {
    QListWidgetItem* item = BMListBox->currentItem();
    return item && item->isSelected() ? BMListBox->row(item) : -1;
}

void BookmarkEditor::EditBtnClick() {
    const int row = SelectedRow();
    if (!Tell(editing_.Begin(row, row < 0 ? QString() : BMListBox->item(row)->text())))
        return;
    VolEdit->setText(editing_.Edited().Vocabulary);
    StartSpinEdit->setValue(editing_.Edited().Start);
    EndSpinEdit->setValue(editing_.Edited().End);
    ShowPanel(true);
}

void BookmarkEditor::OkBtnClick() {
    // On a failed write the panel stays open so that nothing typed is lost.
    if (!Tell(editing_.Commit(VolEdit->text(), StartSpinEdit->value(), EndSpinEdit->value())))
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
    if (!Tell(editing_.CanDelete(row)))
        return;
    if (dialogs_.OkCancel(this, Text("Bookmark", "Msg03"), context_.WarnCaption,
                          Dialogs::Icon::Warning) != Dialogs::Answer::Ok)
        return;
    if (!Tell(editing_.Delete(row, BMListBox->item(row)->text())))
        return;
    LoadRows();
}

void BookmarkEditor::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && BMGroupBox->isVisible()) {
        CancelBtnClick();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
