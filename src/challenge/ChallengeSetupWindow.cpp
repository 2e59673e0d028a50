// ChallengeSetupWindow: the set-up window's wiring; the decisions are ChallengeSetup's.
#include "ChallengeSetupWindow.h"

#include "BarHosts.h"
#include "BarVoice.h"
#include "Clock.h"
#include "Dialogs.h"
#include "ProgramContext.h"
#include "QuizWindow.h"
#include "ScoreHistoryWindow.h"

#include "WindowParts.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

ChallengeSetupWindow::ChallengeSetupWindow(ChallengeHost& host, ProgramContext& context,
                                           Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), LangTexts(context), host_(host), context_(context), dialogs_(dialogs),
      clock_(&SystemClock()) {
    setObjectName(QStringLiteral("FrmTestSet"));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setModal(false);
    BuildWidgets();
    LayOut();
    connect(btnApply, &QPushButton::clicked, this, &ChallengeSetupWindow::ApplyClick);
    connect(btnHistory, &QPushButton::clicked, this, &ChallengeSetupWindow::HistoryClick);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);

    host_.SuspendBar();
}

void ChallengeSetupWindow::BuildWidgets() {
    lVocab = NamedLabel(this, "lVocab");
    lWordNum = NamedLabel(this, "lWordNum");
    lThinkTime = NamedLabel(this, "lThinkTime");
    cbVocab = new QComboBox(this);
    cbVocab->setObjectName(QStringLiteral("cbVocab"));
    cbVocab->setFixedWidth(369);
    cbWordNum = new QComboBox(this);
    cbWordNum->setObjectName(QStringLiteral("cbWordNum"));
    cbThinkTime = new QComboBox(this);
    cbThinkTime->setObjectName(QStringLiteral("cbThinkTime"));
    cbWordNum->addItems(ChallengeSetup::WordNumberChoices());
    cbThinkTime->addItems(ChallengeSetup::ThinkTimeChoices());
    lVocab->setBuddy(cbVocab);
    lWordNum->setBuddy(cbWordNum);
    lThinkTime->setBuddy(cbThinkTime);

    btnApply = NamedButton(this, "btnApply", true);
    btnApply->setDefault(true);
    btnHistory = NamedButton(this, "btnHistory", true);
    btnClose = NamedButton(this, "btnClose", true);
}

void ChallengeSetupWindow::LayOut() {
    auto* grid = new QGridLayout;
    grid->addWidget(lVocab, 0, 0);
    grid->addWidget(cbVocab, 0, 1, 1, 3);
    grid->addWidget(lWordNum, 1, 0);
    grid->addWidget(cbWordNum, 1, 1);
    grid->addWidget(lThinkTime, 2, 0);
    grid->addWidget(cbThinkTime, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(ButtonRow({}, {btnApply, btnHistory, btnClose}));
    setFixedSize(416, 186);
    SetTabOrder({cbVocab, cbWordNum, cbThinkTime, btnApply, btnHistory, btnClose});
}

void ChallengeSetupWindow::showEvent(QShowEvent* event) {
    Prepare();
    QDialog::showEvent(event);
}

// Each time the window is shown: the texts, the vocabulary list afresh with DbName selected,
// and the default word number and think time.
void ChallengeSetupWindow::Prepare() {
    setWindowTitle(Text("Challenge", "SetWin"));
    lVocab->setText(Text("Challenge", "Vocabulary"));
    lWordNum->setText(Text("Challenge", "WordNum"));
    lThinkTime->setText(Text("Challenge", "ThinkTime"));
    btnApply->setText(Text("Challenge", "Apply"));
    btnHistory->setText(Text("Challenge", "History"));
    btnClose->setText(Text("Common", "Close"));
    // Larger where a language's texts need more room, so that no label is cut off.
    FitToTexts(*this, QSize(416, 186));

    const QStringList names = host_.VocabularyNames();
    cbVocab->clear();
    cbVocab->addItems(names);
    cbVocab->setCurrentIndex(
        ChallengeSetup::PreselectedVocabulary(names, host_.VocabularyInPlay()));
    cbWordNum->setCurrentIndex(0);
    cbThinkTime->setCurrentIndex(0);
    btnApply->setFocus();
}

void ChallengeSetupWindow::ApplyClick() {
    if (test_)
        return;
    const QString name = cbVocab->currentIndex() >= 0 ? cbVocab->currentText() : QString();
    WordLists loaded;
    if (!name.isEmpty())
        host_.LoadChallengeWords(name, loaded.Words, loaded.Pinyins, loaded.Explanations);
    const ChallengeFolder folder(host_.ChallengeDataFolder());
    const ChallengeSetup::ApplyResult result =
        setup_.Apply(name, cbWordNum->currentText().toInt(), cbThinkTime->currentText().toInt(),
                     loaded, folder, random_);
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

    ChallengeRunInput input{
        setup_.VocabularyName, setup_.ChallengeWordCount, setup_.ThinkSeconds, setup_.Lists,
        setup_.Vocabulary,
        // Every judged question is an answer to the learner's progress.
        [this, vocabulary = setup_.VocabularyName](const QString& word, bool right) {
            host_.ChallengeAnswered(vocabulary, word, right);
        }};
    BarVoice* voice = host_.SharedVoice();
    ChallengeRun::Speaker speak;
    if (voice)
        speak = [voice](const QString& word, const QString& pinyin) {
            voice->SpeakEntry(word, pinyin);
        };
    hide();
    test_ = new QuizWindow(std::move(input), folder, context_, dialogs_, *clock_, random_,
                           std::move(speak), this);
    // When the challenge ends or is cancelled the set-up comes back for the next one.
    connect(test_, &QObject::destroyed, this, [this] {
        if (!restored_)
            show();
    });
    test_->show();
}

void ChallengeSetupWindow::HistoryClick() {
    if (history_) {
        history_->raise();
        return;
    }
    history_ = new ScoreHistoryWindow(ChallengeFolder(host_.ChallengeDataFolder()), context_,
                                      dialogs_, this);
    history_->show();
}

void ChallengeSetupWindow::reject() {
    close();
}

void ChallengeSetupWindow::closeEvent(QCloseEvent* event) {
    if (test_) {
        event->ignore();
        return;
    }
    if (history_)
        history_->close();
    QWidget::closeEvent(event);
    if (!restored_) {
        restored_ = true;
        setup_.Lists.Clear();
        host_.RestoreBar();
        emit Closed();
    }
}
