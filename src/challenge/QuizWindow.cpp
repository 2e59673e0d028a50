// QuizWindow: the challenge window's wiring: what ChallengeRun holds is shown after every call,
// and the one-second timer runs exactly while the run asks for it.
#include "QuizWindow.h"

#include "Clock.h"
#include "Dialogs.h"
#include "ProgramContext.h"
#include "ProgramTools.h"
#include "TextTools.h"

#include "WindowParts.h"
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLCDNumber>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QLabel* Picture(QWidget* parent, const char* name, const QString& file) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedSize(32, 32);
    label->setPixmap(QPixmap(file).scaled(32, 32));
    return label;
}
} // namespace

QuizWindow::QuizWindow(ChallengeRunInput input, ChallengeFolder folder, ProgramContext& context,
                       Dialogs& dialogs, const Clock& clock, NumberBag::RandomSource random,
                       ChallengeRun::Speaker speak, QWidget* parent)
    : QDialog(parent), LangTexts(context), context_(context), dialogs_(dialogs),
      run_(std::move(input), std::move(folder), clock, std::move(random), std::move(speak)) {
    setObjectName(QStringLiteral("FrmTest"));
    setAttribute(Qt::WA_DeleteOnClose);
    // No close box and no system menu: finishing and Cancel are the ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    BuildWidgets();
    LayOut();
    MakeTimers();
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            run_.Select(id);
    });
    connect(btnStart, &QPushButton::clicked, this, &QuizWindow::StartClick);
    connect(btnCancel, &QPushButton::clicked, this, &QuizWindow::CancelClick);
    ApplyTexts();
    Refresh();
}

void QuizWindow::BuildWidgets() {
    lNo = new QLabel(this);
    lcdNo = new QLCDNumber(3, this);
    lcdNo->setObjectName(QStringLiteral("lcdNo"));
    lThinkTime = new QLabel(this);
    lcdSec = new QLCDNumber(2, this);
    lcdSec->setObjectName(QStringLiteral("lcdSec"));
    lSec = new QLabel(this);
    lResult = new QLabel(this);
    const QString img = context_.ProgramFolder() + QStringLiteral("img/");
    imgRight = Picture(this, "imgRight", img + QStringLiteral("right.png"));
    imgWrong = Picture(this, "imgWrong", img + QStringLiteral("wrong.png"));

    lPrompt = new QLabel(this);
    QFont bold = lPrompt->font();
    bold.setBold(true);
    lPrompt->setFont(bold);
    lPrompt->setStyleSheet(QStringLiteral("color: blue;"));
    lQuestion = new QLabel(this);
    lQuestion->setObjectName(QStringLiteral("lQuestion"));
    QFont chinese(Text("Common", "ChineseFont"));
    chinese.setPixelSize(15);
    lQuestion->setFont(chinese);
    lQuestion->setTextInteractionFlags(Qt::TextSelectableByMouse);

    group_ = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        answer[i] = new QRadioButton(this);
        answer[i]->setObjectName(QStringLiteral("answer%1").arg(i + 1));
        answer[i]->setMinimumSize(395, 34);
        group_->addButton(answer[i], i);
    }
    btnStart = NamedButton(this, "btnStart", true);
    btnStart->setDefault(true);
    btnCancel = NamedButton(this, "btnCancel", true);
}

void QuizWindow::LayOut() {
    auto* top = new QHBoxLayout;
    top->addWidget(lNo);
    top->addWidget(lcdNo);
    top->addSpacing(12);
    top->addWidget(lThinkTime);
    top->addWidget(lcdSec);
    top->addWidget(lSec);
    top->addSpacing(12);
    top->addWidget(lResult);
    top->addWidget(imgRight);
    top->addWidget(imgWrong);
    top->addStretch();
    auto* middle = new QVBoxLayout;
    middle->addWidget(lPrompt);
    middle->addWidget(lQuestion);
    for (QRadioButton* button : answer)
        middle->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addStretch();
    layout->addLayout(ButtonRow({}, {btnStart, btnCancel}));
    setFixedSize(439, 350);
}

// The one-second countdown and the pause after a judged question; Refresh runs the first.
void QuizWindow::MakeTimers() {
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(ChallengeRun::TickMs);
    connect(Timer1, &QTimer::timeout, this, &QuizWindow::Timer1Timer);
    PauseTimer = new QTimer(this);
    PauseTimer->setObjectName(QStringLiteral("PauseTimer"));
    PauseTimer->setSingleShot(true);
    PauseTimer->setInterval(ChallengeRun::PauseMs);
    connect(PauseTimer, &QTimer::timeout, this, &QuizWindow::EndPause);
}

void QuizWindow::ApplyTexts() {
    setWindowTitle(Text("Challenge", "TestWin") + run_.VocabularyName());
    lNo->setText(Text("Challenge", "No"));
    lThinkTime->setText(Text("Challenge", "ThinkTime"));
    lSec->setText(Text("Challenge", "Sec"));
    lResult->setText(Text("Challenge", "Result"));
    lPrompt->setText(Text("Challenge", "Prompt"));
    btnStart->setText(Text("Challenge", "Start"));
    btnCancel->setText(Text("Common", "Cancel"));
}

void QuizWindow::Refresh() {
    lcdNo->display(run_.QuestionNumber());
    lcdSec->display(run_.SecondsLeft());
    btnStart->setVisible(run_.StartVisible());
    const bool question = run_.QuestionVisible();
    lQuestion->setVisible(question);
    lQuestion->setText(run_.Word());
    const ChallengeRun::Verdict verdict = run_.CurrentPhase() == ChallengeRun::Phase::Asking
                                              ? ChallengeRun::Verdict::None
                                              : run_.LastVerdict();
    imgRight->setVisible(verdict == ChallengeRun::Verdict::Right);
    imgWrong->setVisible(verdict == ChallengeRun::Verdict::Wrong);
    for (int i = 0; i < 5; ++i) {
        answer[i]->setVisible(question);
        answer[i]->setText(run_.Answers()[i]);
        answer[i]->setToolTip(run_.Answers()[i]);
        answer[i]->setEnabled(run_.AnswersEnabled());
    }
    if (run_.Selected() < 0 && group_->checkedButton()) {
        group_->setExclusive(false);
        group_->checkedButton()->setChecked(false);
        group_->setExclusive(true);
    }
    if (run_.TimerOn() && !Timer1->isActive())
        Timer1->start();
    else if (!run_.TimerOn())
        Timer1->stop();
}

void QuizWindow::StartClick() {
    run_.Start();
    Refresh();
    if (answer[0]->isVisible())
        answer[0]->setFocus();
}

void QuizWindow::Timer1Timer() {
    switch (run_.Tick()) {
    case ChallengeRun::TickEvent::Judged:
        // The pause disables the answers; the focus waits on the window meanwhile rather than
        // passing to Cancel, where a key meant for an answer would ask to end the challenge.
        if (focusWidget() && std::find(answer.begin(), answer.end(), focusWidget()) != answer.end())
            setFocus();
        Refresh();
        PauseTimer->start();
        break;
    case ChallengeRun::TickEvent::Finished:
        Refresh();
        Finish();
        break;
    case ChallengeRun::TickEvent::Failed:
        Refresh();
        // The window stays with the timer off; Cancel answered with OK closes it.
        dialogs_.Message(this, Text("Common", "ErrorMsg") + run_.Error(), Text("Common", "Warning"),
                         Dialogs::Icon::Warning);
        break;
    case ChallengeRun::TickEvent::Counted:
    case ChallengeRun::TickEvent::Ignored:
        Refresh();
        break;
    }
}

void QuizWindow::EndPause() {
    run_.EndPause();
    Refresh();
    // Each question starts on its first answer, as the first question does, so that it can be
    // chosen by keyboard.
    if (answer[0]->isEnabled() && answer[0]->isVisible())
        answer[0]->setFocus();
}

void QuizWindow::Finish() {
    dialogs_.Message(this, FormatText(Text("Challenge", "Msg11"), {QString::number(run_.Score())}),
                     Text("Common", "Information"), Dialogs::Icon::Information);
    closing_ = true;
    close();
}

void QuizWindow::CancelClick() {
    run_.BeginCancel();
    Refresh();
    const Dialogs::Answer reply =
        dialogs_.OkCancel(this, Text("Challenge", "Msg12"), Text("Common", "Information"));
    if (reply == Dialogs::Answer::Ok) {
        run_.ConfirmCancel();
        closing_ = true;
        close();
        return;
    }
    run_.ResumeAfterCancel();
    Refresh();
}

// Escape is Cancel, with its question.
void QuizWindow::reject() {
    CancelClick();
}

void QuizWindow::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        event->ignore();
        return;
    }
    Timer1->stop();
    PauseTimer->stop();
    QWidget::closeEvent(event);
}
