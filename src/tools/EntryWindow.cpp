// SPDX-License-Identifier: GPL-3.0-or-later
// EntryWindow: the table, boxes, buttons, status panels and speech of the entry windows.
#include "EntryWindow.h"

#include "BarHosts.h"
#include "Dialogs.h"
#include "EditorLogic.h"
#include "EntryTableModel.h"
#include "ProgramContext.h"
#include "SpeechText.h"
#include "WindowParts.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Builds the frame shared by windows that list entries: a table, three boxes, a button row, status
// panels and speech. The constructor makes only the model and the buttons, and the window built on
// it calls the rest. MakeTable has to come before LayOutRows, which places the table, and
// MakeEntryBoxes before ApplyFrameTexts, which writes to the box labels. Both LayOutRows and
// ApplyFrameTexts end by fitting the window to its texts. ShowInBoxes fills the boxes from a row,
// and SpeakBoxes speaks what they hold at that moment, edited or not.
QLineEdit* EntryBox(QWidget* parent, const char* name, bool readOnly) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(readOnly);
    return box;
}
} // namespace

// The buttons have no wording until ApplyFrameTexts runs.
EntryWindow::EntryWindow(SpeakingHost& speaker, ProgramContext& context, Dialogs& dialogs,
                         QWidget* parent, const char* name, bool withVocabulary)
    : QWidget(parent, Qt::Window), LangTexts(context), context_(context), dialogs_(dialogs),
      model_(new EntryTableModel(withVocabulary, this)), speaker_(speaker) {
    setObjectName(QLatin1String(name));
    speakButton_ = NamedButton(this, "Speak", true);
    moreButton_ = NamedButton(this, "More", true);
    moreButton_->setEnabled(false);
    closeButton_ = NamedButton(this, "Close", true);
    connect(speakButton_, &QPushButton::clicked, this, [this] { SpeakClick(); });
    // more_ is looked up at the click, so SetMoreAction can set or replace the action long after
    // this connection is made.
    connect(moreButton_, &QPushButton::clicked, this, [this] {
        if (more_)
            more_();
    });
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
}

QTableView* EntryWindow::MakeTable(const char* name, QAbstractItemView::SelectionMode selection,
                                   std::initializer_list<int> widths) {
    table_ = new QTableView(this);
    table_->setObjectName(QLatin1String(name));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(selection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control; the arrow keys move inside it.
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(20);
    table_->horizontalHeader()->setSectionsClickable(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    // Widths go to the columns from the left. The model is set above because a column must exist
    // before it can be given a width; the last column stretches to fill whatever is left.
    int column = 0;
    for (const int width : widths)
        table_->setColumnWidth(column++, width);
    return table_;
}

void EntryWindow::MakeEntryBoxes(bool readOnly, int explanationHeight) {
    wordLabel_ = new QLabel(this);
    pinyinLabel_ = new QLabel(this);
    explanationLabel_ = new QLabel(this);
    wordBox_ = EntryBox(this, "WordBox", readOnly);
    pinyinBox_ = EntryBox(this, "PinyinBox", readOnly);
    explanationBox_ = new QPlainTextEdit(this);
    explanationBox_->setObjectName(QStringLiteral("ExplanationBox"));
    explanationBox_->setReadOnly(readOnly);
    // Tab moves on to the next control instead of typing a tab into the explanation.
    explanationBox_->setTabChangesFocus(true);
    explanationBox_->setFixedHeight(explanationHeight);
    // With a buddy set, a shortcut letter marked by & in a label's text moves the focus to its
    // box.
    wordLabel_->setBuddy(wordBox_);
    pinyinLabel_->setBuddy(pinyinBox_);
    explanationLabel_->setBuddy(explanationBox_);
}

// The status bar has no size grip and three panels 200, 200 and 120 pixels wide.
void EntryWindow::LayOutRows(QLayout* top, QLayout* middle, QLayout* buttons, QSize size) {
    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    const int widths[] = {200, 200, 120};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(status);
        // Names count from 1, like the panel numbers StatusText and SetStatus take.
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panels_[i]->setFixedWidth(widths[i]);
        status->addWidget(panels_[i]);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addLayout(top);
    // The stretch of 1 gives the table the spare height when the window grows.
    layout->addWidget(table_, 1);
    layout->addLayout(middle);
    layout->addLayout(buttons);
    layout->addWidget(status);
    // Has to be set before FitTexts, which measures from it.
    usualSize_ = size;
    FitTexts();
}

// Larger than the usual size where a language's texts need more room, so that no control covers
// its neighbour or cuts its text off.
void EntryWindow::FitTexts() {
    FitToTexts(*this, usualSize_);
}

void EntryWindow::ApplyFrameTexts() {
    speakButton_->setText(Text("Vocabulary", "Speak"));
    moreButton_->setText(Text("Vocabulary", "More"));
    closeButton_->setText(Text("Common", "Close"));
    wordLabel_->setText(Text("Common", "Word"));
    pinyinLabel_->setText(Text("Common", "Pinyin"));
    explanationLabel_->setText(Text("Common", "Explanation"));
    // Limits the model to five columns; a sixth would read past the end of this array.
    const char* const columns[] = {"Column1", "Column2", "Column3", "Column4", "Column5"};
    QStringList headers;
    for (int i = 0; i < model_->columnCount(); ++i)
        headers.append(Text("Vocabulary", columns[i]));
    model_->SetHeaders(headers);
    // Model columns count from 0, so these are the second and third. Their fonts come from the
    // language file, like the headers.
    model_->SetColumnFont(1, QFont(Text("Common", "ChineseFont"), 10));
    model_->SetColumnFont(2, QFont(Text("Common", "PinyinFont"), 8));
    // New texts may need more room than those the window was last fitted to.
    FitTexts();
}

void EntryWindow::SetMoreAction(std::function<void()> action) {
    more_ = std::move(action);
    // Passing an empty function takes the action away and disables the button again.
    moreButton_->setEnabled(bool(more_));
}

// Panels run from 1 to 3, so 1 reads panels_[0]; other numbers fall outside the array. The labels
// exist only after LayOutRows.
QString EntryWindow::StatusText(int panel) const {
    return panels_[panel - 1]->text();
}

void EntryWindow::SetStatus(int panel, const QString& text) {
    panels_[panel - 1]->setText(text);
}

void EntryWindow::ShowInBoxes(const EntryRow& row) {
    wordBox_->setText(row.Word);
    pinyinBox_->setText(row.Pinyin);
    // Set as plain text, so characters such as < in an explanation are shown as they are.
    explanationBox_->setPlainText(row.Explanation);
}

void EntryWindow::SpeakBoxes() {
    Voice* voice = speaker_.SharedVoice();
    // Leaves before the pause, so that playing is not paused without the ResumePlay below.
    if (!voice)
        return;
    speaker_.PausePlay();
    voice->SpeakEntry(WordToSpeak(wordBox_->text()), pinyinBox_->text());
    speaker_.ResumePlay();
}

void EntryWindow::Info(const QString& text) {
    dialogs_.Message(this, text, context_.InfoCaption, Dialogs::Icon::Information);
}

void EntryWindow::showEvent(QShowEvent* event) {
    // Asked at each showing, as the shared voice may have changed since the last one. SpeakBoxes
    // still tests for null itself.
    speakButton_->setEnabled(speaker_.SharedVoice() != nullptr);
    QWidget::showEvent(event);
}

// The boxes and the table pass Escape on to the window.
void EntryWindow::keyPressEvent(QKeyEvent* event) {
    // Only Escape alone closes the window; with Shift or another modifier it goes on to QWidget
    // like other keys.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
