// UnitSelfMake: the editor window; what it decides lives in EditorLogic.
#include "UnitSelfMake.h"

#include "BarHosts.h"
#include "Dialogs.h"
#include "EntryTableModel.h"
#include "ImportRunner.h"
#include "ProgramContext.h"
#include "QvlFunc.h"
#include "SpVoice.h"
#include "ToolLayouts.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include <iterator>

namespace {
bool IsBracketKey(QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const QString text = static_cast<QKeyEvent*>(event)->text();
    return text == QLatin1String("[") || text == QLatin1String("]");
}
} // namespace

TFrmSelfMake::TFrmSelfMake(EditorHost& host, ProgramContext& context, Dialogs& dialogs,
                           QWidget* parent)
    : QWidget(parent, Qt::Window), host_(host), context_(context), dialogs_(dialogs),
      model_(new EntryTableModel(false, this)),
      import_(
          new ImportRunner(host.Store().DataFolder, context.DictionaryPath(), QString(), this)) {
    setObjectName(QStringLiteral("FrmSelfMake"));
    setAttribute(Qt::WA_DeleteOnClose);
    BuildWidgets();
    connect(import_, &ImportRunner::Progress, this,
            [this](const QString& text) { panels_[1]->setText(text); });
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
    closeButton_ = NamedButton(this, "Close", true);
    auto* top = new QHBoxLayout;
    top->addWidget(pathLabel_);
    top->addWidget(pathBox_);
    top->addWidget(importButton_);
    top->addWidget(exportButton_);
    top->addWidget(closeButton_);

    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("EntryTable"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control; the arrow keys move inside it.
    table_->setTabKeyNavigation(false);
    table_->setShowGrid(true);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(20);
    table_->horizontalHeader()->setSectionsClickable(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    const int widths[] = {40, 120, 140};
    for (int i = 0; i < 3; ++i)
        table_->setColumnWidth(i, widths[i]);

    wordLabel_ = new QLabel(this);
    pinyinLabel_ = new QLabel(this);
    explanationLabel_ = new QLabel(this);
    wordBox_ = new QLineEdit(this);
    wordBox_->setObjectName(QStringLiteral("WordBox"));
    pinyinBox_ = new QLineEdit(this);
    pinyinBox_->setObjectName(QStringLiteral("PinyinBox"));
    explanationBox_ = new QPlainTextEdit(this);
    explanationBox_->setObjectName(QStringLiteral("ExplanationBox"));
    explanationBox_->setTabChangesFocus(true);
    explanationBox_->setFixedHeight(52);
    wordLabel_->setBuddy(wordBox_);
    pinyinLabel_->setBuddy(pinyinBox_);
    explanationLabel_->setBuddy(explanationBox_);
    auto* inputs = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(wordLabel_);
    left->addWidget(wordBox_);
    left->addWidget(pinyinLabel_);
    left->addWidget(pinyinBox_);
    auto* right = new QVBoxLayout;
    right->addWidget(explanationLabel_);
    right->addWidget(explanationBox_);
    inputs->addLayout(left, 1);
    inputs->addLayout(right, 2);

    addButton_ = NamedButton(this, "Add", true);
    insertButton_ = NamedButton(this, "Insert", true);
    updateButton_ = NamedButton(this, "Update", true);
    deleteButton_ = NamedButton(this, "Delete", true);
    clearButton_ = NamedButton(this, "Clear", true);
    locateButton_ = NamedButton(this, "Locate", true);
    speakButton_ = NamedButton(this, "Speak", true);
    moreButton_ = NamedButton(this, "More", true);
    moreButton_->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {addButton_, insertButton_, updateButton_, deleteButton_, clearButton_,
                           locateButton_, speakButton_, moreButton_})
        buttons->addWidget(b);

    QStatusBar* status = StatusBarWithPanels(this, panels_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addLayout(top);
    layout->addWidget(table_, 1);
    layout->addLayout(inputs);
    layout->addLayout(buttons);
    layout->addWidget(status);
    setFixedSize(639, 424);

    // Top to bottom, left to right.
    QWidget* const order[] = {pathBox_,     importButton_, exportButton_, closeButton_,
                              table_,       wordBox_,      pinyinBox_,    explanationBox_,
                              addButton_,   insertButton_, updateButton_, deleteButton_,
                              clearButton_, locateButton_, speakButton_,  moreButton_};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Add is the default command: Enter in the word or pinyin box adds the entry.
    addButton_->setDefault(true);

    const std::pair<QPushButton*, void (TFrmSelfMake::*)()> commands[] = {
        {importButton_, &TFrmSelfMake::ImportClick}, {exportButton_, &TFrmSelfMake::ExportClick},
        {addButton_, &TFrmSelfMake::AddClick},       {insertButton_, &TFrmSelfMake::InsertClick},
        {updateButton_, &TFrmSelfMake::UpdateClick}, {deleteButton_, &TFrmSelfMake::DeleteClick},
        {clearButton_, &TFrmSelfMake::ClearClick},   {locateButton_, &TFrmSelfMake::LocateClick},
        {speakButton_, &TFrmSelfMake::SpeakClick},
    };
    for (const auto& [button, command] : commands)
        connect(button, &QPushButton::clicked, this, command);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    connect(moreButton_, &QPushButton::clicked, this, [this] {
        if (openLookup_)
            openLookup_(*this);
    });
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
    openLookup_ = std::move(open);
    moreButton_->setEnabled(bool(openLookup_));
}

QString TFrmSelfMake::Text(const char* key) const {
    return context_.LangText(QStringLiteral("Vocabulary"), QLatin1String(key));
}

QString TFrmSelfMake::CommonText(const char* key) const {
    return context_.LangText(QStringLiteral("Common"), QLatin1String(key));
}

void TFrmSelfMake::SetTexts() {
    setWindowTitle(Text("MakeWin"));
    pathLabel_->setText(CommonText("Vocabulary"));
    importButton_->setText(Text("Import"));
    exportButton_->setText(Text("Export"));
    closeButton_->setText(CommonText("Close"));
    addButton_->setText(Text("Add"));
    insertButton_->setText(Text("Insert"));
    updateButton_->setText(Text("Update"));
    deleteButton_->setText(Text("Delete"));
    clearButton_->setText(Text("Clear"));
    locateButton_->setText(Text("Locate"));
    speakButton_->setText(Text("Speak"));
    moreButton_->setText(Text("More"));
    wordLabel_->setText(CommonText("Word"));
    pinyinLabel_->setText(CommonText("Pinyin"));
    explanationLabel_->setText(CommonText("Explanation"));
    model_->SetHeaders({Text("Column1"), Text("Column2"), Text("Column3"), Text("Column4")});
    model_->SetColumnFont(1, QFont(CommonText("ChineseFont"), 10));
    model_->SetColumnFont(2, QFont(CommonText("PinyinFont"), 8));
}

void TFrmSelfMake::showEvent(QShowEvent* event) {
    SetTexts();
    lastFoundRow_ = -1;
    speakButton_->setEnabled(host_.BarVoice() != nullptr);
    unsaved_ = false;
    // Ready for typing the first entry.
    wordBox_->setFocus();
    QWidget::showEvent(event);
}

// Escape closes the window, through the same question as the close box; the boxes and the
// table pass it on.
void TFrmSelfMake::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFrmSelfMake::closeEvent(QCloseEvent* event) {
    if (model_->rowCount() > 0 && unsaved_ && !AskWarning(Text("Msg11"))) {
        event->ignore();
        return;
    }
    import_->Cancel();
    QWidget::closeEvent(event);
}

bool TFrmSelfMake::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == wordBox_ || watched == explanationBox_) && IsBracketKey(event))
        return true;
    if (watched == pinyinBox_ && event->type() == QEvent::MouseButtonDblClick) {
        FillPinyin();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFrmSelfMake::Info(const QString& text) {
    dialogs_.Message(this, text, context_.InfoCaption, Dialogs::Icon::Information);
}

bool TFrmSelfMake::AskWarning(const QString& text) {
    return dialogs_.OkCancel(this, text, context_.WarnCaption, Dialogs::Icon::Warning) ==
           Dialogs::Answer::Ok;
}

bool TFrmSelfMake::CheckBoxes(bool removeBlanks, InputCheck& check) {
    check = CheckInputs(wordBox_->text(), pinyinBox_->text(), explanationBox_->toPlainText(),
                        removeBlanks);
    // Every box the checks reached gets its cleaned text back.
    wordBox_->setText(check.Word);
    if (check.Failed != InputField::Word)
        pinyinBox_->setText(check.Pinyin);
    if (check.Ok())
        explanationBox_->setPlainText(check.Explanation);
    if (check.Ok())
        return true;
    Info(context_.LangText(QStringLiteral("Vocabulary"), check.MessageKey));
    QWidget* box = check.Failed == InputField::Word     ? static_cast<QWidget*>(wordBox_)
                   : check.Failed == InputField::Pinyin ? static_cast<QWidget*>(pinyinBox_)
                                                        : explanationBox_;
    box->setFocus();
    return false;
}

void TFrmSelfMake::RenumberRows(int index) {
    table_->clearSelection();
    table_->setFocus();
    if (index >= 0 && index < model_->rowCount())
        SelectRow(index);
}

void TFrmSelfMake::SelectRow(int index) {
    table_->selectRow(index);
    table_->scrollTo(model_->index(index, 0), QAbstractItemView::PositionAtTop);
}

QList<int> TFrmSelfMake::SelectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TFrmSelfMake::ShowCount() {
    panels_[1]->setText(Text("WordCount") + QString::number(model_->rowCount()));
}

QString TFrmSelfMake::StatusText(int panel) const {
    return panels_[panel - 1]->text();
}

void TFrmSelfMake::AddClick() {
    table_->clearSelection();
    InputCheck check;
    if (!CheckBoxes(true, check))
        return;
    AddEntry({QString(), check.Word, check.Pinyin, check.Explanation, QString()});
}

void TFrmSelfMake::AddEntry(const EntryRow& row) {
    model_->Append({row});
    const int index = model_->rowCount() - 1;
    RenumberRows(index);
    panels_[0]->setText(Text("WordNo") + QString::number(index + 1));
    ShowCount();
    unsaved_ = true;
}

QStringList TFrmSelfMake::Words() const {
    QStringList words;
    words.reserve(model_->rowCount());
    for (const EntryRow& row : model_->Rows())
        words.append(row.Word);
    return words;
}

void TFrmSelfMake::AppendRow(const QString& word, const QString& pinyin,
                             const QString& definition) {
    AddEntry({QString(), word, pinyin, definition, QString()});
}

QString TFrmSelfMake::CurrentWord() const {
    return wordBox_->text();
}

std::optional<EditorFrame> TFrmSelfMake::Frame() const {
    if (!isVisible())
        return std::nullopt;
    EditorFrame frame;
    frame.Window = frameGeometry();
    frame.MoreButton = moreButton_->mapTo(this, QPoint(0, 0));
    frame.StatusBarHeight = panels_[0]->height();
    const QWidget* panel = moreButton_->parentWidget();
    frame.ButtonPanelHeight = panel && panel != this ? panel->height() : moreButton_->height();
    return frame;
}

void TFrmSelfMake::ReplaceRow(int row, const QString& pinyin, const QString& definition) {
    if (row < 0 || row >= model_->rowCount())
        return;
    EntryRow entry = model_->Row(row);
    entry.Pinyin = pinyin;
    entry.Explanation = definition;
    model_->Replace(row, entry);
    SelectRow(row);
    unsaved_ = true;
}

void TFrmSelfMake::InsertClick() {
    InputCheck check;
    if (!CheckBoxes(true, check))
        return;
    const QList<int> selected = SelectedRows();
    if (selected.isEmpty()) {
        Info(Text("Msg15"));
        return;
    }
    const int before = selected.first();
    model_->Insert(before, {QString(), check.Word, check.Pinyin, check.Explanation, QString()});
    RenumberRows(before + 1);
    panels_[0]->setText(Text("WordNo") + QString::number(before + 1));
    ShowCount();
    unsaved_ = true;
}

void TFrmSelfMake::UpdateClick() {
    if (SelectedRows().isEmpty()) {
        Info(Text("Msg20"));
        return;
    }
    InputCheck check;
    if (!CheckBoxes(false, check))
        return;
    model_->Replace(SelectedRows().first(),
                    {QString(), check.Word, check.Pinyin, check.Explanation, QString()});
    table_->setFocus();
    unsaved_ = true;
}

void TFrmSelfMake::DeleteClick() {
    const QList<int> selected = SelectedRows();
    if (selected.isEmpty())
        return;
    if (dialogs_.OkCancel(this, Text("Msg21"), context_.InfoCaption) != Dialogs::Answer::Ok)
        return;
    model_->RemoveRows(selected);
    RenumberRows(-1);
    ShowCount();
    unsaved_ = true;
}

void TFrmSelfMake::ClearClick() {
    wordBox_->clear();
    pinyinBox_->clear();
    explanationBox_->clear();
}

void TFrmSelfMake::RowClicked() {
    const QList<int> selected = SelectedRows();
    if (selected.isEmpty())
        return;
    const EntryRow& row = model_->Row(selected.first());
    wordBox_->setText(row.Word);
    pinyinBox_->setText(row.Pinyin);
    explanationBox_->setPlainText(row.Explanation);
    panels_[0]->setText(Text("WordNo") + QString::number(selected.first() + 1));
}

void TFrmSelfMake::LocateClick() {
    table_->clearSelection();
    const int found = LocateNext(model_->Rows(), wordBox_->text(), lastFoundRow_);
    if (found < 0) {
        Info(Text("Msg22"));
        wordBox_->setFocus();
        lastFoundRow_ = -1;
        return;
    }
    SelectRow(found);
    table_->setFocus();
    lastFoundRow_ = found;
}

void TFrmSelfMake::FillPinyin() {
    pinyinBox_->setText(host_.Store().PinyinOf(Trimmed(wordBox_->text())));
}

void TFrmSelfMake::SpeakClick() {
    TSpVoice* voice = host_.BarVoice();
    const QString text = wordBox_->text();
    if (!voice || Trimmed(text).isEmpty())
        return;
    host_.PausePlay();
    voice->SpeakEntry(WordToSpeak(text), pinyinBox_->text());
    host_.ResumePlay();
}
