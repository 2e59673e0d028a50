// SPDX-License-Identifier: GPL-3.0-or-later
// ChallengeSetupWindow: the set-up window's wiring; the decisions are ChallengeSetup's.
#include "ChallengeSetupWindow.h"

#include "BarHosts.h"
#include "Clock.h"
#include "Dialogs.h"
#include "FramePlacement.h"
#include "ProgramContext.h"
#include "QuizWindow.h"
#include "ScoreHistoryWindow.h"
#include "VocabularyNames.h"

#include "WindowParts.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

// Collects a vocabulary, a word count and a think time, and starts challenges from them. The
// constructor suspends the bar, and closeEvent gives it back exactly once, guarded by restored_.
// In between, showEvent refills the window through Prepare, and ApplyClick loads the words, lets
// setup_ decide whether they will do, then hides this window and opens a QuizWindow. When that
// window is destroyed this one is shown again. test_ and history_ are QPointers that turn null
// when their windows are deleted, so they also tell whether one is open.
ChallengeSetupWindow::ChallengeSetupWindow(ChallengeHost& host, ProgramContext& context,
                                           Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), LangTexts(context), host_(host), context_(context), dialogs_(dialogs),
      clock_(&SystemClock()) {
    setObjectName(QStringLiteral("FrmTestSet"));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setModal(false);
    BuildWidgets();
    LayOut();
    connect(applyButton_, &QPushButton::clicked, this, &ChallengeSetupWindow::ApplyClick);
    connect(historyButton_, &QPushButton::clicked, this, &ChallengeSetupWindow::HistoryClick);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);

    host_.SuspendBar();
}

void ChallengeSetupWindow::BuildWidgets() {
    vocabularyLabel_ = NamedLabel(this, "lVocab");
    wordCountLabel_ = NamedLabel(this, "lWordNum");
    thinkTimeLabel_ = NamedLabel(this, "lThinkTime");
    vocabularyBox_ = new QComboBox(this);
    vocabularyBox_->setObjectName(QStringLiteral("cbVocab"));
    vocabularyBox_->setFixedWidth(369);
    wordCountBox_ = new QComboBox(this);
    wordCountBox_->setObjectName(QStringLiteral("cbWordNum"));
    thinkTimeBox_ = new QComboBox(this);
    thinkTimeBox_->setObjectName(QStringLiteral("cbThinkTime"));
    wordCountBox_->addItems(ChallengeSetup::WordNumberChoices());
    thinkTimeBox_->addItems(ChallengeSetup::ThinkTimeChoices());
    // A buddy takes the focus when the mnemonic in its label's text is pressed.
    vocabularyLabel_->setBuddy(vocabularyBox_);
    wordCountLabel_->setBuddy(wordCountBox_);
    thinkTimeLabel_->setBuddy(thinkTimeBox_);

    applyButton_ = NamedButton(this, "btnApply", true);
    applyButton_->setDefault(true);
    historyButton_ = NamedButton(this, "btnHistory", true);
    closeButton_ = NamedButton(this, "btnClose", true);
}

void ChallengeSetupWindow::LayOut() {
    auto* grid = new QGridLayout;
    grid->addWidget(vocabularyLabel_, 0, 0);
    grid->addWidget(vocabularyBox_, 0, 1, 1, 3);
    grid->addWidget(wordCountLabel_, 1, 0);
    grid->addWidget(wordCountBox_, 1, 1);
    grid->addWidget(thinkTimeLabel_, 2, 0);
    grid->addWidget(thinkTimeBox_, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(ButtonRow({}, {applyButton_, historyButton_, closeButton_}));
    // Prepare passes the same 416 x 186 to FitToTexts; keep the two in step.
    setFixedSize(416, 186);
    SetTabOrder(
        {vocabularyBox_, wordCountBox_, thinkTimeBox_, applyButton_, historyButton_, closeButton_});
}

void ChallengeSetupWindow::showEvent(QShowEvent* event) {
    // This also runs when the window returns after a challenge, so the word count and think time
    // go back to their first choices.
    Prepare();
    QDialog::showEvent(event);
}

// Each time the window is shown: the texts, the vocabulary list afresh with DbName selected,
// and the default word number and think time.
void ChallengeSetupWindow::Prepare() {
    setWindowTitle(Text("Challenge", "SetWin"));
    vocabularyLabel_->setText(Text("Challenge", "Vocabulary"));
    wordCountLabel_->setText(Text("Challenge", "WordNum"));
    thinkTimeLabel_->setText(Text("Challenge", "ThinkTime"));
    applyButton_->setText(Text("Challenge", "Apply"));
    historyButton_->setText(Text("Challenge", "History"));
    closeButton_->setText(Text("Common", "Close"));
    // Larger where a language's texts need more room, so that no label is cut off.
    FitToTexts(*this, QSize(416, 186));

    const QStringList names = host_.VocabularyNames();
    vocabularyBox_->clear();
    // The list shows the names the chooser shows; the challenge files keep the file names.
    for (const QString& name : names)
        vocabularyBox_->addItem(VocabularyDisplayName(name, context_), name);
    // The index counts in names, which is also the box's order, since each name was added in turn.
    vocabularyBox_->setCurrentIndex(
        ChallengeSetup::PreselectedVocabulary(names, host_.VocabularyInPlay()));
    wordCountBox_->setCurrentIndex(0);
    thinkTimeBox_->setCurrentIndex(0);
    applyButton_->setFocus();
}

void ChallengeSetupWindow::ApplyClick() {
    // ApplyClick is public, so it can be called while the window is hidden behind a running
    // challenge; a second one must not start.
    if (test_)
        return;
    // The item's data holds the vocabulary's own name; the visible text is only its display name
    // and would not do for loading.
    const QString name =
        vocabularyBox_->currentIndex() >= 0 ? vocabularyBox_->currentData().toString() : QString();
    WordLists loaded;
    // With nothing selected the lists stay empty and Apply still runs, so the refusal comes from
    // its outcome like any other.
    if (!name.isEmpty())
        host_.LoadChallengeWords(name, loaded.Words, loaded.Pinyins, loaded.Explanations);
    const ChallengeFolder folder(host_.ChallengeDataFolder());
    // toInt gives 0 for text that is not a number, so the choices in both boxes must stay plain
    // digits.
    const ChallengeSetup::ApplyResult result =
        setup_.Apply(name, wordCountBox_->currentText().toInt(),
                     thinkTimeBox_->currentText().toInt(), loaded, folder, random_);
    // Both failures leave the window open for another choice; only Ready goes on to the challenge.
    switch (result.Outcome) {
    case ChallengeSetup::ApplyOutcome::TooSmall:
        dialogs_.Message(this, Text("Challenge", "Msg01"), Text("Common", "Information"),
                         Dialogs::Icon::Information);
        return;
    case ChallengeSetup::ApplyOutcome::FileFailed:
        dialogs_.Message(this, Text("Common", "ErrorMsg") + result.Error, Text("Common", "Warning"),
                         Dialogs::Icon::Warning);
        return;
    case ChallengeSetup::ApplyOutcome::Ready:
        break;
    }

    // The callback holds its own copy of the vocabulary name, so answers are credited to the
    // vocabulary the challenge began with. It also uses this window, which outlives the QuizWindow
    // as its parent.
    ChallengeRunInput input{
        setup_.VocabularyName, setup_.ChallengeWordCount, setup_.ThinkSeconds, setup_.Lists,
        setup_.Vocabulary,
        // Every judged question is an answer to the learner's progress.
        [this, vocabulary = setup_.VocabularyName](const QString& word, bool right) {
            host_.ChallengeAnswered(vocabulary, word, right);
        }};
    // Without a voice, speak is handed on as default-constructed. Otherwise it keeps the bare
    // pointer, so the host's voice has to last as long as the challenge.
    Voice* voice = host_.SharedVoice();
    ChallengeRun::Speaker speak;
    if (voice)
        // The challenge's own vocabulary, whose recordings may differ from the bar's.
        speak = [voice, vocabulary = setup_.VocabularyName](const QString& word,
                                                            const QString& pinyin) {
            voice->SpeakEntryOf(vocabulary, word, pinyin);
        };
    // Hidden, not closed: closing would restore the bar and emit Closed before the challenge had
    // begun.
    hide();
    // The QuizWindow deletes itself on closing. input and speak are moved into it and are spent
    // afterwards, while random_ is copied so that the next challenge can draw from it too.
    test_ = new QuizWindow(std::move(input), folder, context_, dialogs_, *clock_, random_,
                           std::move(speak), this);
    // When the challenge ends or is cancelled the set-up comes back for the next one.
    connect(test_, &QObject::destroyed, this, [this] {
        // Qt clears QPointers before it emits destroyed, so test_ is already null here and Apply
        // works again once the window is back.
        if (!restored_)
            show();
    });
    CentreOnScreen(*test_);
    test_->show();
}

void ChallengeSetupWindow::HistoryClick() {
    // A second click brings the open history forward instead of opening another.
    if (history_) {
        history_->raise();
        return;
    }
    history_ = new ScoreHistoryWindow(ChallengeFolder(host_.ChallengeDataFolder()), context_,
                                      dialogs_, this);
    CentreOnScreen(*history_);
    history_->show();
}

// Escape arrives here. QDialog's own reject only hides the dialog, which would skip closeEvent and
// leave the bar suspended.
void ChallengeSetupWindow::reject() {
    close();
}

void ChallengeSetupWindow::closeEvent(QCloseEvent* event) {
    // The running challenge is a child of this window and calls back into it, so closing is
    // refused until it has gone.
    if (test_) {
        event->ignore();
        return;
    }
    if (history_)
        history_->close();
    // QWidget's handler is called on purpose: QDialog's calls reject(), which here calls close()
    // again.
    QWidget::closeEvent(event);
    if (!restored_) {
        // Set before the calls below, so that a further close arising from them cannot restore the
        // bar twice. Closed comes last, so its receivers find the bar already restored.
        restored_ = true;
        setup_.Lists.Clear();
        host_.RestoreBar();
        emit Closed();
    }
}
