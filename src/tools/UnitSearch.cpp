// UnitSearch: the search window; the search itself runs in SearchRunner, off this thread.
#include "UnitSearch.h"

#include "BarHosts.h"
#include "Dialogs.h"
#include "EditorLogic.h"
#include "EntryTableModel.h"
#include "ProgramContext.h"
#include "QvlFunc.h"
#include "SearchRunner.h"
#include "SpVoice.h"
#include "ToolLayouts.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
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
// The three boxes made here can still take focus and have their text selected and copied; only
// typing into them is barred.
QLineEdit* ReadOnlyBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    return box;
}
} // namespace

// The window frees itself on close, so it must be created with new. model_ has to exist before
// BuildWidgets, which hands it to the table, and the runner's signals are connected after it
// because the Hits handler writes into panels_, which BuildWidgets fills.
TFrmSearch::TFrmSearch(SearchHost& host, ProgramContext& context, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), host_(host), context_(context), dialogs_(dialogs),
      model_(new EntryTableModel(true, this)),
      runner_(new SearchRunner(host.Store(), context.VocabularyKey(), this)) {
    setObjectName(QStringLiteral("FrmSearch"));
    setAttribute(Qt::WA_DeleteOnClose);
    BuildWidgets();
    connect(runner_, &SearchRunner::Hits, this, [this](const EntryTable& batch, int total) {
        // Hits come in batches that are appended to the rows already shown. The count is the
        // runner's own running total, not the size of this batch.
        model_->Append(batch);
        panels_[1]->setText(CommonText("RecordCount") + QString::number(total));
    });
    connect(runner_, &SearchRunner::Finished, this, &TFrmSearch::Finished);
}

// The model and the runner have this window as their parent, so Qt deletes them with it and
// nothing is freed by hand here.
TFrmSearch::~TFrmSearch() = default;

void TFrmSearch::BuildWidgets() {
    modeBox_ = new QComboBox(this);
    modeBox_->setObjectName(QStringLiteral("MatchMode"));
    modeBox_->setFixedWidth(139);
    modeBox_->addItems({QString(), QString(), QString()});
    searchBox_ = new QLineEdit(this);
    searchBox_->setObjectName(QStringLiteral("SearchBox"));
    searchBox_->setFixedWidth(180);
    startButton_ = NamedButton(this, "Start", true);
    stopButton_ = NamedButton(this, "Stop", true);
    stopButton_->setEnabled(false);
    auto* top = new QHBoxLayout;
    top->addWidget(modeBox_);
    top->addWidget(searchBox_);
    top->addWidget(startButton_);
    top->addWidget(stopButton_);
    top->addStretch();

    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("ResultTable"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control; the arrow keys move inside it.
    table_->setTabKeyNavigation(false);
    table_->setMouseTracking(true);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(20);
    table_->horizontalHeader()->setSectionsClickable(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    const int widths[] = {40, 60, 80, 200};
    for (int i = 0; i < 4; ++i)
        table_->setColumnWidth(i, widths[i]);

    wordLabel_ = new QLabel(this);
    pinyinLabel_ = new QLabel(this);
    explanationLabel_ = new QLabel(this);
    vocabularyLabel_ = new QLabel(this);
    wordBox_ = ReadOnlyBox(this, "WordBox");
    pinyinBox_ = ReadOnlyBox(this, "PinyinBox");
    vocabularyBox_ = ReadOnlyBox(this, "VocabularyBox");
    explanationBox_ = new QPlainTextEdit(this);
    explanationBox_->setObjectName(QStringLiteral("ExplanationBox"));
    explanationBox_->setReadOnly(true);
    explanationBox_->setTabChangesFocus(true);
    explanationBox_->setFixedHeight(48);
    wordLabel_->setBuddy(wordBox_);
    pinyinLabel_->setBuddy(pinyinBox_);
    explanationLabel_->setBuddy(explanationBox_);
    vocabularyLabel_->setBuddy(vocabularyBox_);
    auto* details = new QGridLayout;
    details->addWidget(wordLabel_, 0, 0);
    details->addWidget(wordBox_, 0, 1);
    details->addWidget(pinyinLabel_, 0, 2);
    details->addWidget(pinyinBox_, 0, 3);
    details->addWidget(explanationLabel_, 1, 0);
    details->addWidget(explanationBox_, 1, 1, 1, 3);
    details->addWidget(vocabularyLabel_, 2, 0);
    details->addWidget(vocabularyBox_, 2, 1, 1, 3);

    speakButton_ = NamedButton(this, "Speak", true);
    moreButton_ = NamedButton(this, "More", true);
    moreButton_->setEnabled(false);
    closeButton_ = NamedButton(this, "Close", true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(speakButton_);
    buttons->addWidget(moreButton_);
    buttons->addWidget(closeButton_);

    QStatusBar* status = StatusBarWithPanels(this, panels_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addLayout(top);
    layout->addWidget(table_, 1);
    layout->addLayout(details);
    layout->addLayout(buttons);
    layout->addWidget(status);
    setFixedSize(484, 417);

    // Top to bottom, left to right.
    QWidget* const order[] = {modeBox_,       searchBox_,   startButton_, stopButton_,
                              table_,         wordBox_,     pinyinBox_,   explanationBox_,
                              vocabularyBox_, speakButton_, moreButton_,  closeButton_};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Start is the default command: Enter in the search box or on the match mode starts.
    startButton_->setDefault(true);
    modeBox_->installEventFilter(this);

    connect(startButton_, &QPushButton::clicked, this, &TFrmSearch::StartClick);
    connect(searchBox_, &QLineEdit::returnPressed, this, &TFrmSearch::StartClick);
    connect(stopButton_, &QPushButton::clicked, this, &TFrmSearch::StopClick);
    connect(speakButton_, &QPushButton::clicked, this, &TFrmSearch::SpeakClick);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    connect(moreButton_, &QPushButton::clicked, this, [this] {
        if (openLookup_)
            openLookup_(wordBox_->text());
    });
    // The details follow the current row, by mouse or by keyboard.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFrmSearch::RowClicked);
    connect(table_, &QTableView::clicked, this, &TFrmSearch::RowClicked);
}

// An empty function is allowed and turns More... off again.
void TFrmSearch::SetLookupOpener(std::function<void(const QString&)> open) {
    openLookup_ = std::move(open);
    moreButton_->setEnabled(bool(openLookup_));
}

QString TFrmSearch::Text(const char* key) const {
    return context_.LangText(QStringLiteral("Vocabulary"), QLatin1String(key));
}

QString TFrmSearch::CommonText(const char* key) const {
    return context_.LangText(QStringLiteral("Common"), QLatin1String(key));
}

void TFrmSearch::SetTexts() {
    setWindowTitle(Text("SearchWin"));
    modeBox_->setItemText(0, CommonText("PartialMatch"));
    modeBox_->setItemText(1, CommonText("CompleteMatch"));
    modeBox_->setItemText(2, CommonText("PinyinOrMeaning"));
    startButton_->setText(Text("Start"));
    stopButton_->setText(Text("Stop"));
    speakButton_->setText(Text("Speak"));
    moreButton_->setText(Text("More"));
    closeButton_->setText(CommonText("Close"));
    wordLabel_->setText(CommonText("Word"));
    pinyinLabel_->setText(CommonText("Pinyin"));
    explanationLabel_->setText(CommonText("Explanation"));
    vocabularyLabel_->setText(CommonText("Vocabulary"));
    model_->SetHeaders(
        {Text("Column1"), Text("Column2"), Text("Column3"), Text("Column4"), Text("Column5")});
    model_->SetColumnFont(1, QFont(CommonText("ChineseFont"), 10));
    model_->SetColumnFont(2, QFont(CommonText("PinyinFont"), 8));
}

void TFrmSearch::showEvent(QShowEvent* event) {
    SetTexts();
    modeBox_->setCurrentIndex(0);
    // Without a voice the bar cannot speak. The button is set only here, so SpeakClick asks for
    // the voice again.
    speakButton_->setEnabled(host_.BarVoice() != nullptr);
    searchBox_->setFocus();
    QWidget::showEvent(event);
}

// Escape closes the window, through the same question as the close box; the boxes and the
// table pass it on.
void TFrmSearch::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFrmSearch::closeEvent(QCloseEvent* event) {
    // The search must not go on working for a window that is about to be deleted.
    runner_->Stop();
    QWidget::closeEvent(event);
}

bool TFrmSearch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == modeBox_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main Enter key and Key_Enter the one on the number pad. Returning true
        // keeps the key from the combo box.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            StartClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// panel counts from 1 to 3 and is not checked: panel 2 reads panels_[1], the count.
QString TFrmSearch::StatusText(int panel) const {
    return panels_[panel - 1]->text();
}

bool TFrmSearch::Searching() const {
    return runner_->Running();
}

void TFrmSearch::StartClick() {
    const auto mode = static_cast<SearchMode>(modeBox_->currentIndex());
    QString text = searchBox_->text();
    // A word is searched without blanks; a meaning keeps the blanks between its words.
    if (mode == SearchMode::PinyinOrMeaning) {
        text = text.replace(QChar(0x3000), QLatin1Char(' ')).simplified();
    } else {
        text.remove(QLatin1Char(' '));
        text.remove(QChar(0x3000));
    }
    searchBox_->setText(text);
    text = Trimmed(text);
    wordBox_->setText(text);
    if (text.isEmpty()) {
        dialogs_.Message(this, Text("Msg01"), context_.InfoCaption, Dialogs::Icon::Information);
        wordBox_->setFocus();
        return;
    }
    model_->Clear();
    panels_[1]->setText(Text("WordCount") + QStringLiteral("0"));
    panels_[0]->setText(Text("SearchResult"));
    // A running search is stopped first; its late hits are not shown.
    runner_->Start(text, mode);
    stopButton_->setEnabled(true);
    searchBox_->selectAll();
}

void TFrmSearch::StopClick() {
    runner_->Stop();
}

// Whether the search was stopped or ran to its end makes no difference here; only an error text
// brings a message. SearchEnded goes out last, when the Stop button is already off.
void TFrmSearch::Finished(bool, const QString& error) {
    stopButton_->setEnabled(false);
    if (!error.isEmpty())
        dialogs_.Message(this, error, context_.InfoCaption, Dialogs::Icon::Information);
    emit SearchEnded();
}

void TFrmSearch::RowClicked() {
    // The table allows a single selected row, so the first is the only one. With none selected,
    // the boxes keep what they show.
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const EntryRow& row = model_->Row(rows.first().row());
    wordBox_->setText(row.Word);
    pinyinBox_->setText(row.Pinyin);
    explanationBox_->setPlainText(row.Explanation);
    vocabularyBox_->setText(row.Vocabulary);
}

void TFrmSearch::SpeakClick() {
    TSpVoice* voice = host_.BarVoice();
    if (!voice)
        return;
    host_.PausePlay();
    voice->SpeakEntry(WordToSpeak(wordBox_->text()), pinyinBox_->text());
    host_.ResumePlay();
}
