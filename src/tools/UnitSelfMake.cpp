// UnitSelfMake: the editor window's layout, texts and events; what it decides lives in
// EditorLogic, its row commands in UnitSelfMakeRows.cpp, Import and Export in
// UnitSelfMakeFiles.cpp.
#include "UnitSelfMake.h"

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
// Compares the typed text, not the key code, so a bracket is caught on keyboard layouts that need
// AltGr or another key for it.
bool IsBracketKey(QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const QString text = static_cast<QKeyEvent*>(event)->text();
    return text == QLatin1String("[") || text == QLatin1String("]");
}
} // namespace

TFrmSelfMake::TFrmSelfMake(EditorHost& host, ProgramContext& context, Dialogs& dialogs,
                           QWidget* parent)
    : EntryWindow(host, context, dialogs, parent, "FrmSelfMake", false), host_(host),
      import_(
          new ImportRunner(host.Store().DataFolder, context.DictionaryPath(), QString(), this)) {
    BuildWidgets();
    Connect();
    connect(import_, &ImportRunner::Progress, this,
            [this](const QString& text) { SetStatus(2, text); });
    connect(import_, &ImportRunner::Finished, this, &TFrmSelfMake::ImportFinished);
}

TFrmSelfMake::~TFrmSelfMake() = default;

void TFrmSelfMake::BuildWidgets() {
    pathLabel_ = new QLabel(this);
    pathBox_ = new QLineEdit(this);
    pathBox_->setObjectName(QStringLiteral("PathBox"));
    pathBox_->setReadOnly(true);
    pathBox_->setFixedWidth(317);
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

QLayout* TFrmSelfMake::BuildInputs() {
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
    inputs->addLayout(left, 1);
    inputs->addLayout(right, 2);
    return inputs;
}

QLayout* TFrmSelfMake::BuildCommands() {
    addButton_ = NamedButton(this, "Add", true);
    insertButton_ = NamedButton(this, "Insert", true);
    updateButton_ = NamedButton(this, "Update", true);
    deleteButton_ = NamedButton(this, "Delete", true);
    clearButton_ = NamedButton(this, "Clear", true);
    locateButton_ = NamedButton(this, "Locate", true);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {addButton_, insertButton_, updateButton_, deleteButton_, clearButton_,
                           locateButton_, speakButton_, moreButton_})
        buttons->addWidget(b);
    return buttons;
}

void TFrmSelfMake::Connect() {
    const std::pair<QPushButton*, void (TFrmSelfMake::*)()> commands[] = {
        {importButton_, &TFrmSelfMake::ImportClick}, {exportButton_, &TFrmSelfMake::ExportClick},
        {addButton_, &TFrmSelfMake::AddClick},       {insertButton_, &TFrmSelfMake::InsertClick},
        {updateButton_, &TFrmSelfMake::UpdateClick}, {deleteButton_, &TFrmSelfMake::DeleteClick},
        {clearButton_, &TFrmSelfMake::ClearClick},   {locateButton_, &TFrmSelfMake::LocateClick},
    };
    for (const auto& [button, command] : commands)
        connect(button, &QPushButton::clicked, this, command);
    connect(pathBox_, &QLineEdit::returnPressed, this, &TFrmSelfMake::ImportClick);
    connect(table_, &QTableView::clicked, this, &TFrmSelfMake::RowClicked);
    // Enter on a row copies it into the boxes, as a click does.
    connect(table_, &QTableView::activated, this, &TFrmSelfMake::RowClicked);
    connect(wordBox_, &QLineEdit::returnPressed, this, &TFrmSelfMake::AddClick);
    connect(pinyinBox_, &QLineEdit::returnPressed, this, &TFrmSelfMake::AddClick);
    // "[" and "]" separate the fields of a vocabulary line: the word and explanation boxes
    // refuse them, also when pasted.
    connect(wordBox_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.contains(QLatin1Char('[')) || text.contains(QLatin1Char(']')))
            wordBox_->setText(WithoutBrackets(text));
    });
    wordBox_->installEventFilter(this);
    explanationBox_->installEventFilter(this);
    pinyinBox_->installEventFilter(this);
}

void TFrmSelfMake::SetLookupOpener(std::function<void(EditorRows&)> open) {
    if (!open) {
        SetMoreAction(nullptr);
        return;
    }
    SetMoreAction([this, open = std::move(open)] { open(*this); });
}

void TFrmSelfMake::SetTexts() {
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

void TFrmSelfMake::showEvent(QShowEvent* event) {
    SetTexts();
    lastFoundRow_ = -1;
    unsaved_ = false;
    // Ready for typing the first entry.
    wordBox_->setFocus();
    EntryWindow::showEvent(event);
}

void TFrmSelfMake::closeEvent(QCloseEvent* event) {
    if (model_->rowCount() > 0 && unsaved_ && !AskWarning(Text("Vocabulary", "Msg11"))) {
        event->ignore();
        return;
    }
    import_->Cancel();
    QWidget::closeEvent(event);
}

// Returning true drops the event before the box sees it. Brackets are held back from the word and
// explanation boxes only; the pinyin box takes them.
bool TFrmSelfMake::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == wordBox_ || watched == explanationBox_) && IsBracketKey(event))
        return true;
    // A double click here looks up the pinyin in place of the usual selecting of a word.
    if (watched == pinyinBox_ && event->type() == QEvent::MouseButtonDblClick) {
        FillPinyin();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// True for Ok alone; any other answer counts as a refusal.
bool TFrmSelfMake::AskWarning(const QString& text) {
    return dialogs_.OkCancel(this, text, context_.WarnCaption, Dialogs::Icon::Warning) ==
           Dialogs::Answer::Ok;
}

// The position in the list is the row's index, so an index found here fits ReplaceRow as long as
// no row is inserted or removed in between.
QStringList TFrmSelfMake::Words() const {
    QStringList words;
    words.reserve(model_->rowCount());
    for (const EntryRow& row : model_->Rows())
        words.append(row.Word);
    return words;
}

void TFrmSelfMake::AppendRow(const QString& word, const QString& pinyin,
                             const QString& definition) {
    // Nothing is checked here, unlike in AddClick: the caller must pass texts that are already
    // cleaned.
    AddEntry({QString(), word, pinyin, definition, QString()});
}

void TFrmSelfMake::ReplaceRow(int row, const QString& pinyin, const QString& definition) {
    // A row that is no longer there is passed over without a message, and the unsaved mark stays
    // as it was.
    if (row < 0 || row >= model_->rowCount())
        return;
    // Works on a copy of the whole entry, so the word and the other fields keep their values and
    // only the pinyin and the explanation change.
    EntryRow entry = model_->Row(row);
    entry.Pinyin = pinyin;
    entry.Explanation = definition;
    model_->Replace(row, entry);
    SelectRow(row);
    unsaved_ = true;
}

QString TFrmSelfMake::CurrentWord() const {
    return wordBox_->text();
}

// Gives the measures for placing another window beside More...; a hidden editor has no place to
// give. Window is in screen coordinates with the title bar and borders, while MoreButton is
// relative to the inside of this window, so the two cannot be compared directly.
std::optional<EditorFrame> TFrmSelfMake::Frame() const {
    if (!isVisible())
        return std::nullopt;
    EditorFrame frame;
    frame.Window = frameGeometry();
    frame.MoreButton = moreButton_->mapTo(this, QPoint(0, 0));
    frame.StatusBarHeight = panels_[0]->height();
    const QWidget* panel = moreButton_->parentWidget();
    // A button that sits directly in the window has no panel of its own, and its own height stands
    // in for one.
    frame.ButtonPanelHeight = panel && panel != this ? panel->height() : moreButton_->height();
    return frame;
}
