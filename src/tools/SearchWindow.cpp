// SPDX-License-Identifier: GPL-3.0-or-later
// SearchWindow: the search window; the search itself runs in SearchRunner, off this thread.
#include "SearchWindow.h"

#include "BarHosts.h"
#include "Dialogs.h"
#include "EntryTableModel.h"
#include "PinyinWriting.h"
#include "ProgramContext.h"
#include "SearchRunner.h"
#include "SpeechText.h"
#include "TextTools.h"
#include "ToneText.h"
#include "VocabularyNames.h"

#include "WindowParts.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

SearchWindow::SearchWindow(SearchHost& host, ProgramContext& context, Dialogs& dialogs,
                           QWidget* parent)
    : EntryWindow(host, context, dialogs, parent, "FrmSearch", true), host_(host),
      runner_(new SearchRunner(host.Store(), context.VocabularyKey(), this)) {
    // The widgets must exist before Connect, which takes the buttons and the table's selection
    // model as signal sources.
    BuildWidgets();
    Connect();
    // Hits arrive in batches: the rows are appended, but total is shown as it comes and not added
    // up here.
    connect(runner_, &SearchRunner::Hits, this, [this](const EntryTable& batch, int total) {
        model_->Append(batch);
        SetStatus(2, Text("Common", "RecordCount") + QString::number(total));
    });
    connect(runner_, &SearchRunner::Finished, this, &SearchWindow::Finished);
}

SearchWindow::~SearchWindow() = default;

void SearchWindow::BuildWidgets() {
    modeBox_ = new QComboBox(this);
    modeBox_->setObjectName(QStringLiteral("MatchMode"));
    // The box is as wide as its longest text in every language.
    modeBox_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Three blank entries hold the places that SetTexts fills by index. Their order has to match
    // SearchMode, because StartClick casts the current index to it and Finished uses
    // PinyinOrMeaning as an index.
    modeBox_->addItems({QString(), QString(), QString()});
    searchBox_ = new QLineEdit(this);
    searchBox_->setObjectName(QStringLiteral("SearchBox"));
    searchBox_->setFixedWidth(180);
    startButton_ = NamedButton(this, "Start", true);
    stopButton_ = NamedButton(this, "Stop", true);
    // Stop is enabled by StartClick and disabled again by Finished, so it is off while nothing has
    // been started.
    stopButton_->setEnabled(false);
    QLayout* top = ButtonRow({modeBox_, searchBox_, startButton_, stopButton_}, {});

    MakeTable("ResultTable", QAbstractItemView::SingleSelection, {40, 60, 80, 200});
    model_->SetVocabularyLabel(
        [this](const QString& name) { return VocabularyDisplayName(name, context_); });
    table_->setMouseTracking(true);
    table_->setItemDelegate(new ToneItemDelegate(ToneRole, table_));
    QLayout* details = BuildDetails();

    LayOutRows(top, details, ButtonRow({}, {speakButton_, moreButton_, closeButton_}),
               QSize(484, 417));

    // Top to bottom, left to right.
    SetTabOrder({modeBox_, searchBox_, startButton_, stopButton_, table_, wordBox_, pinyinBox_,
                 explanationBox_, vocabularyBox_, speakButton_, moreButton_, closeButton_});
    // Start is the default command: Enter in the search box or on the match mode starts.
    startButton_->setDefault(true);
    modeBox_->installEventFilter(this);
}

QLayout* SearchWindow::BuildDetails() {
    MakeEntryBoxes(true, 48);
    vocabularyLabel_ = new QLabel(this);
    vocabularyBox_ = new QLineEdit(this);
    vocabularyBox_->setObjectName(QStringLiteral("VocabularyBox"));
    vocabularyBox_->setReadOnly(true);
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
    return details;
}

void SearchWindow::Connect() {
    connect(startButton_, &QPushButton::clicked, this, &SearchWindow::StartClick);
    connect(searchBox_, &QLineEdit::returnPressed, this, &SearchWindow::StartClick);
    connect(stopButton_, &QPushButton::clicked, this, &SearchWindow::StopClick);
    // The details follow the current row, by mouse or by keyboard.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &SearchWindow::RowClicked);
    // A click on the row that is already current changes no row, yet the boxes may hold something
    // else by then, such as the query StartClick put there. This connection fills them again.
    connect(table_, &QTableView::clicked, this, &SearchWindow::RowClicked);
}

// An empty function takes the More... action away instead of installing a call that would throw.
void SearchWindow::SetLookupOpener(std::function<void(const QString&)> open) {
    if (!open) {
        SetMoreAction(nullptr);
        return;
    }
    // The word is read when the action runs, so it is the one in the box at that moment.
    SetMoreAction([this, open = std::move(open)] { open(wordBox_->text()); });
}

// frameGeometry includes the title bar and borders, which the lookup needs in order to stand
// beside the whole window.
std::optional<SearchFrame> SearchWindow::Frame() const {
    if (!isVisible())
        return std::nullopt;
    return SearchFrame{frameGeometry(), moreButton_->size(), panels_[0]->height()};
}

void SearchWindow::SetTexts() {
    setWindowTitle(Text("Vocabulary", "SearchWin"));
    modeBox_->setItemText(0, Text("Common", "PartialMatch"));
    modeBox_->setItemText(1, Text("Common", "CompleteMatch"));
    modeBox_->setItemText(2, Text("Common", "PinyinOrMeaning"));
    startButton_->setText(Text("Vocabulary", "Start"));
    stopButton_->setText(Text("Vocabulary", "Stop"));
    vocabularyLabel_->setText(Text("Common", "Vocabulary"));
    ApplyFrameTexts();
}

// The texts are read again on each show, and the match mode goes back to the first entry, the
// partial match.
void SearchWindow::showEvent(QShowEvent* event) {
    SetTexts();
    modeBox_->setCurrentIndex(0);
    searchBox_->setFocus();
    EntryWindow::showEvent(event);
}

// A search still running is stopped on closing, so it does not go on for a hidden window.
void SearchWindow::closeEvent(QCloseEvent* event) {
    runner_->Stop();
    QWidget::closeEvent(event);
}

// Return and the keypad's Enter on the match mode start the search. Returning true ends the key's
// way here, so the default button does not get it as well and start a second time.
bool SearchWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == modeBox_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            StartClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool SearchWindow::Searching() const {
    return runner_->Running();
}

void SearchWindow::StartClick() {
    const auto chosen = static_cast<SearchMode>(modeBox_->currentIndex());
    QString text = searchBox_->text();
    // The mode that runs may differ from the one chosen, depending on the text. The choice is kept
    // separately because the Latin hint in Finished depends on it.
    const SearchMode mode = EffectiveSearchMode(text, chosen);
    latinWordSearch_ = chosen == SearchMode::Complete && IsLatinQuery(text);
    // The word box is about to show the query, which belongs to no hit. A name left here would
    // make SpeakClick look in the previous hit's vocabulary.
    shownVocabulary_.clear();
    // A word is searched without blanks; a meaning keeps the blanks between its words.
    if (mode == SearchMode::PinyinOrMeaning) {
        // U+3000 is the full-width blank of Chinese input. It becomes a plain space first, then
        // runs shrink to one and the ends are cut: two blanks between "to" and "eat" leave "to
        // eat".
        text = text.replace(QChar(0x3000), QLatin1Char(' ')).simplified();
    } else {
        // Both kinds of blank go, so "你 好" is searched as "你好".
        text.remove(QLatin1Char(' '));
        text.remove(QChar(0x3000));
    }
    searchBox_->setText(text);
    text = Trimmed(text);
    wordBox_->setText(text);
    // An empty query returns before the table or the runner is touched: earlier hits stay, and a
    // search already running goes on.
    if (text.isEmpty()) {
        Info(Text("Vocabulary", "Msg01"));
        wordBox_->setFocus();
        return;
    }
    // Cleared before the start, so that the new batches land in an empty table.
    model_->Clear();
    SetStatus(2, Text("Vocabulary", "WordCount") + QStringLiteral("0"));
    SetStatus(1, Text("Vocabulary", "SearchResult"));
    // A running search is stopped first; its late hits are not shown.
    runner_->Start(text, mode);
    stopButton_->setEnabled(true);
    // With the query selected, typing replaces it.
    searchBox_->selectAll();
}

void SearchWindow::StopClick() {
    runner_->Stop();
}

// Every end of a search comes through here, and the stopped flag is ignored: a stopped search with
// no rows can get the Latin hint too. SearchEnded is emitted last, once the button and the status
// are up to date.
void SearchWindow::Finished(bool, const QString& error) {
    stopButton_->setEnabled(false);
    // Latin letters in the word mode find no word: the status says which mode would.
    if (latinWordSearch_ && model_->rowCount() == 0)
        SetStatus(1, FormatText(context_.LangText(QStringLiteral("VocabularyFolder"),
                                                  QStringLiteral("LatinHint")),
                                {modeBox_->itemText(int(SearchMode::PinyinOrMeaning))}));
    if (!error.isEmpty())
        Info(error);
    emit SearchEnded();
}

// Runs for a changed row as well as for a click, often twice for one click, so it only fills the
// boxes anew. Without a selection they keep their content.
void SearchWindow::RowClicked() {
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const EntryRow& row = model_->Row(rows.first().row());
    ShowInBoxes(row);
    // Set after ShowInBoxes so that the written form is the one that stays in the box.
    pinyinBox_->setText(WrittenPinyin(row.Pinyin));
    vocabularyBox_->setText(VocabularyDisplayName(row.Vocabulary, context_));
    // The stored name is kept, not the display name shown in the box, since SpeakClick passes it
    // to the voice.
    shownVocabulary_ = row.Vocabulary;
}

// Without a voice, a word or a hit's vocabulary, the plain speaking of the boxes takes over.
// Otherwise word and pinyin still come from the boxes, and just the vocabulary from the hit.
void SearchWindow::SpeakClick() {
    const QString word = Trimmed(wordBox_->text());
    Voice* voice = host_.SharedVoice();
    if (word.isEmpty() || !voice || shownVocabulary_.isEmpty()) {
        SpeakBoxes();
        return;
    }
    // Playing is paused around the speech; each pause here is paired with the resume below.
    host_.PausePlay();
    voice->SpeakEntryOf(shownVocabulary_, WordToSpeak(word), pinyinBox_->text());
    host_.ResumePlay();
}
