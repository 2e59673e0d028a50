// SPDX-License-Identifier: GPL-3.0-or-later
// VocabularyEditor: the editor window's layout, texts and events; what it decides lives in
// EditorLogic, its row commands in VocabularyEditorRows.cpp, Import and Export in
// VocabularyEditorFiles.cpp.
#include "VocabularyEditor.h"

#include "BarHosts.h"
#include "Dialogs.h"
#include "EntryTableModel.h"
#include "ImportRunner.h"
#include "ProgramContext.h"

#include "WindowParts.h"
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Builds the vocabulary editor's window, wires its controls to the row and file commands, and
// gives the lookup window access to the rows through EditorRows. The constructor creates the
// import runner, then the widgets, then the connections, and each step relies on the one before.
// Input passes through eventFilter, which keeps typed brackets out of two boxes and turns a double
// click on the pinyin box into a fill. unsaved_ is shared with the commands: ReplaceRow sets it,
// showing the window clears it, and closeEvent asks the user while it is set and rows exist.
bool IsBracketKey(QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    // Testing the typed text instead of a key code also catches layouts where brackets need AltGr
    // or another combination.
    const QString text = static_cast<QKeyEvent*>(event)->text();
    return text == QLatin1String("[") || text == QLatin1String("]");
}
} // namespace

// The runner is a child of the window, so Qt deletes it along with it. It gets the store's meaning
// language before any import can start, and reports progress in status panel 2.
VocabularyEditor::VocabularyEditor(EditorHost& host, ProgramContext& context, Dialogs& dialogs,
                                   QWidget* parent)
    : EntryWindow(host, context, dialogs, parent, "FrmSelfMake", false), host_(host),
      import_(
          new ImportRunner(host.Store().DataFolder, context.DictionaryPath(), QString(), this)) {
    import_->SetMeaningLanguage(host.Store().MeaningLanguage());
    BuildWidgets();
    Connect();
    connect(import_, &ImportRunner::Progress, this,
            [this](const QString& text) { SetStatus(2, text); });
    connect(import_, &ImportRunner::Finished, this, &VocabularyEditor::ImportFinished);
}

VocabularyEditor::~VocabularyEditor() = default;

// Makes the path row, table, inputs and commands, then stacks them. closeButton_, speakButton_ and
// moreButton_ are inherited and only placed here, so they must exist before they are used.
void VocabularyEditor::BuildWidgets() {
    pathLabel_ = new QLabel(this);
    pathBox_ = new QLineEdit(this);
    pathBox_->setObjectName(QStringLiteral("PathBox"));
    // The path can be selected and copied but not typed; a file is chosen through Import.
    pathBox_->setReadOnly(true);
    pathBox_->setFixedWidth(317);
    // A mnemonic in the label's text moves the focus to this box.
    pathLabel_->setBuddy(pathBox_);
    importButton_ = NamedButton(this, "Import", true);
    exportButton_ = NamedButton(this, "Export", true);
    auto* top = new QHBoxLayout;
    top->addWidget(pathLabel_);
    top->addWidget(pathBox_);
    top->addWidget(importButton_);
    top->addWidget(exportButton_);
    top->addWidget(closeButton_);

    MakeTable("EntryTable", QAbstractItemView::ExtendedSelection, {40, 120, 140});
    // The model calls this with a row's word; the row counts as having a recording when
    // RecordingOfRow returns a non-empty path. The lambda uses this window, so it must not be
    // called after the window is gone.
    model_->SetRecordingMark(
        [this](const QString& word) { return !RecordingOfRow(word).isEmpty(); });
    // Inputs and commands are built before the tab order is set, as that list names their widgets.
    QLayout* inputs = BuildInputs();
    QLayout* buttons = BuildCommands();
    LayOutRows(top, inputs, buttons, QSize(639, 424));

    // Top to bottom, left to right.
    SetTabOrder({pathBox_, importButton_, exportButton_, closeButton_, table_, wordBox_, pinyinBox_,
                 explanationBox_, addButton_, insertButton_, updateButton_, deleteButton_,
                 clearButton_, locateButton_, speakButton_, moreButton_});
    // Add is the default command: Enter in the word or pinyin box adds the entry.
    addButton_->setDefault(true);
}

QLayout* VocabularyEditor::BuildInputs() {
    MakeEntryBoxes(false, 52);
    auto* left = new QVBoxLayout;
    left->addWidget(wordLabel_);
    left->addWidget(wordBox_);
    left->addWidget(pinyinLabel_);
    left->addWidget(pinyinBox_);
    auto* right = new QVBoxLayout;
    right->addWidget(explanationLabel_);
    right->addWidget(explanationBox_);
    auto* inputs = new QHBoxLayout;
    // The stretch factors share the width 1 to 2: of 600 pixels, leaving out spacing, the word and
    // pinyin column gets about 200 and the explanation 400.
    inputs->addLayout(left, 1);
    inputs->addLayout(right, 2);
    return inputs;
}

QLayout* VocabularyEditor::BuildCommands() {
    addButton_ = NamedButton(this, "Add", true);
    insertButton_ = NamedButton(this, "Insert", true);
    updateButton_ = NamedButton(this, "Update", true);
    deleteButton_ = NamedButton(this, "Delete", true);
    clearButton_ = NamedButton(this, "Clear", true);
    locateButton_ = NamedButton(this, "Locate", true);
    auto* buttons = new QHBoxLayout;
    // The buttons stand in the same order as in the tab order of BuildWidgets; change both
    // together.
    for (QPushButton* b : {addButton_, insertButton_, updateButton_, deleteButton_, clearButton_,
                           locateButton_, speakButton_, moreButton_})
        buttons->addWidget(b);
    return buttons;
}

// Must run after BuildWidgets, since it connects the widgets made there. Speak, More and Close are
// missing from the table because those buttons are inherited.
void VocabularyEditor::Connect() {
    const std::pair<QPushButton*, void (VocabularyEditor::*)()> commands[] = {
        {importButton_, &VocabularyEditor::ImportClick},
        {exportButton_, &VocabularyEditor::ExportClick},
        {addButton_, &VocabularyEditor::AddClick},
        {insertButton_, &VocabularyEditor::InsertClick},
        {updateButton_, &VocabularyEditor::UpdateClick},
        {deleteButton_, &VocabularyEditor::DeleteClick},
        {clearButton_, &VocabularyEditor::ClearClick},
        {locateButton_, &VocabularyEditor::LocateClick},
    };
    for (const auto& [button, command] : commands)
        connect(button, &QPushButton::clicked, this, command);
    // Enter in the read-only path box runs the same command as the Import button.
    connect(pathBox_, &QLineEdit::returnPressed, this, &VocabularyEditor::ImportClick);
    // A double click can emit both clicked and activated, so RowClicked has to tolerate running
    // more than once for the same row.
    connect(table_, &QTableView::clicked, this, &VocabularyEditor::RowClicked);
    // Enter on a row copies it into the boxes, as a click does.
    connect(table_, &QTableView::activated, this, &VocabularyEditor::RowClicked);
    // In Qt a default button answers Enter by itself only inside a QDialog, so both boxes call
    // AddClick directly.
    connect(wordBox_, &QLineEdit::returnPressed, this, &VocabularyEditor::AddClick);
    connect(pinyinBox_, &QLineEdit::returnPressed, this, &VocabularyEditor::AddClick);
    // "[" and "]" separate the fields of a vocabulary line: the word and explanation boxes
    // refuse them, also when pasted.
    connect(wordBox_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // setText moves the cursor to the end, so it is called only when a bracket is present;
        // otherwise typing in the middle of a word would lose its place. It does not emit
        // textEdited, so the handler can't trigger itself.
        if (text.contains(QLatin1Char('[')) || text.contains(QLatin1Char(']')))
            wordBox_->setText(WithoutBrackets(text));
    });
    // The word and explanation boxes are watched for bracket keys, the pinyin box for a double
    // click; eventFilter tells them apart by the watched object.
    wordBox_->installEventFilter(this);
    explanationBox_->installEventFilter(this);
    pinyinBox_->installEventFilter(this);
}

void VocabularyEditor::SetLookupOpener(std::function<void(EditorRows&)> open) {
    // Calling an empty std::function throws, so an empty opener becomes a null action and is never
    // wrapped in the lambda below.
    if (!open) {
        SetMoreAction(nullptr);
        return;
    }
    // The opener is moved into the lambda and lives as long as the action. It receives this window
    // as EditorRows, so the lookup works on the live table.
    SetMoreAction([this, open = std::move(open)] { open(*this); });
}

// Called on every show and not in the constructor, so the captions are looked up again each time
// the window appears.
void VocabularyEditor::SetTexts() {
    setWindowTitle(Text("Vocabulary", "MakeWin"));
    pathLabel_->setText(Text("Common", "Vocabulary"));
    importButton_->setText(Text("Vocabulary", "Import"));
    exportButton_->setText(Text("Vocabulary", "Export"));
    addButton_->setText(Text("Vocabulary", "Add"));
    insertButton_->setText(Text("Vocabulary", "Insert"));
    updateButton_->setText(Text("Vocabulary", "Update"));
    deleteButton_->setText(Text("Vocabulary", "Delete"));
    clearButton_->setText(Text("Vocabulary", "Clear"));
    locateButton_->setText(Text("Vocabulary", "Locate"));
    ApplyFrameTexts();
}

void VocabularyEditor::showEvent(QShowEvent* event) {
    SetTexts();
    lastFoundRow_ = -1;
    unsaved_ = false;
    // Ready for typing the first entry.
    wordBox_->setFocus();
    EntryWindow::showEvent(event);
}

// Asks only when there are rows and they are unsaved, so a table emptied by the user closes
// without a question.
void VocabularyEditor::closeEvent(QCloseEvent* event) {
    if (model_->rowCount() > 0 && unsaved_ && !AskWarning(Text("Vocabulary", "Msg11"))) {
        // Returns before the import is cancelled: if the user decides to stay, a running import
        // goes on.
        event->ignore();
        return;
    }
    import_->Cancel();
    QWidget::closeEvent(event);
}

// Returning true consumes the event, so the box never sees it. Brackets typed in the pinyin box
// pass through.
bool VocabularyEditor::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == wordBox_ || watched == explanationBox_) && IsBracketKey(event))
        return true;
    // Replaces the usual selection of a word on double click.
    if (watched == pinyinBox_ && event->type() == QEvent::MouseButtonDblClick) {
        FillPinyin();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool VocabularyEditor::AskWarning(const QString& text) {
    // Any answer other than Ok counts as no, so callers proceed only on explicit consent.
    return dialogs_.OkCancel(this, text, context_.WarnCaption, Dialogs::Icon::Warning) ==
           Dialogs::Answer::Ok;
}

// One word per row in table order, duplicates included, so an index in this list is also the row
// number for ReplaceRow: the third word has index 2.
QStringList VocabularyEditor::Words() const {
    QStringList words;
    words.reserve(model_->rowCount());
    for (const EntryRow& row : model_->Rows())
        words.append(row.Word);
    return words;
}

void VocabularyEditor::AppendRow(const QString& word, const QString& pinyin,
                                 const QString& definition) {
    // The row is added first and the boxes filled last, so they end up with the lookup's texts
    // whatever selecting the new row does to them.
    AddEntry({QString(), word, pinyin, definition, QString()});
    FillBoxes(word, pinyin, definition);
}

// What the lookup wrote also stands in the input boxes, so that an Update or Insert that
// follows uses it.
void VocabularyEditor::FillBoxes(const QString& word, const QString& pinyin,
                                 const QString& definition) {
    wordBox_->setText(word);
    pinyinBox_->setText(pinyin);
    explanationBox_->setPlainText(definition);
}

// Changes pinyin and explanation only; the word stays as it is in the table.
void VocabularyEditor::ReplaceRow(int row, const QString& pinyin, const QString& definition) {
    // With three rows, 0 to 2 are accepted, while -1 and 3 are ignored without a message.
    if (row < 0 || row >= model_->rowCount())
        return;
    // Works on a copy of the whole row, so the fields not set here survive the Replace.
    EntryRow entry = model_->Row(row);
    entry.Pinyin = pinyin;
    entry.Explanation = definition;
    model_->Replace(row, entry);
    SelectRow(row);
    FillBoxes(entry.Word, pinyin, definition);
    // Makes closeEvent ask before the change is lost.
    unsaved_ = true;
}

QString VocabularyEditor::CurrentWord() const {
    // This is the text in the box, which may differ from the selected row's word while the user is
    // typing.
    return wordBox_->text();
}

// Gives the lookup the measurements of this window, or nothing while it is hidden.
std::optional<EditorFrame> VocabularyEditor::Frame() const {
    if (!isVisible())
        return std::nullopt;
    EditorFrame frame;
    // frameGeometry includes the title bar and borders, whereas the button position below is
    // relative to the window's inner area, so the two have different origins.
    frame.Window = frameGeometry();
    frame.MoreButton = moreButton_->mapTo(this, QPoint(0, 0));
    frame.StatusBarHeight = panels_[0]->height();
    const QWidget* panel = moreButton_->parentWidget();
    // When the button sits directly on the window there is no separate panel; its own height is
    // used, as the parent's would be that of the entire window.
    frame.ButtonPanelHeight = panel && panel != this ? panel->height() : moreButton_->height();
    return frame;
}
