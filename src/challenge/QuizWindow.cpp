// SPDX-License-Identifier: GPL-3.0-or-later
// QuizWindow: the challenge window's wiring: what ChallengeRun holds is shown after every call,
// and the one-second timer runs exactly while the run asks for it.
#include "QuizWindow.h"

#include "Clock.h"
#include "Dialogs.h"
#include "PinyinTones.h"
#include "ProgramContext.h"
#include "ProgramTools.h"
#include "TextTools.h"
#include "ToneText.h"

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
// The question number and the countdown: digits a reader takes in at a glance.
constexpr int DigitHeight = 34;
constexpr int DigitWidth = 24;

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
    connect(startButton_, &QPushButton::clicked, this, &QuizWindow::StartClick);
    connect(cancelButton_, &QPushButton::clicked, this, &QuizWindow::CancelClick);
    ApplyTexts();
    Refresh();
}

void QuizWindow::BuildWidgets() {
    questionNumberLabel_ = new QLabel(this);
    questionNumber_ = new QLCDNumber(3, this);
    questionNumber_->setObjectName(QStringLiteral("lcdNo"));
    thinkTimeLabel_ = new QLabel(this);
    secondsLeft_ = new QLCDNumber(2, this);
    secondsLeft_->setObjectName(QStringLiteral("lcdSec"));
    // Solid digits in the window's text colour, large enough to read at a glance: the outlined
    // segments of the default style vanish on the skins' light windows.
    for (QLCDNumber* digits : {questionNumber_, secondsLeft_}) {
        digits->setSegmentStyle(QLCDNumber::Flat);
        digits->setFrameShape(QFrame::NoFrame);
        digits->setMinimumSize(digits->digitCount() * DigitWidth, DigitHeight);
    }
    secondsLabel_ = new QLabel(this);
    resultLabel_ = new QLabel(this);
    const QString img = context_.ProgramFolder() + QStringLiteral("img/");
    rightImage_ = Picture(this, "imgRight", img + QStringLiteral("right.png"));
    wrongImage_ = Picture(this, "imgWrong", img + QStringLiteral("wrong.png"));

    promptLabel_ = new QLabel(this);
    QFont bold = promptLabel_->font();
    bold.setBold(true);
    promptLabel_->setFont(bold);
    promptLabel_->setStyleSheet(QStringLiteral("color: blue;"));
    questionLabel_ = new QLabel(this);
    questionLabel_->setObjectName(QStringLiteral("lQuestion"));
    QFont chinese(Text("Common", "ChineseFont"));
    chinese.setPixelSize(15);
    questionLabel_->setFont(chinese);
    questionLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    group_ = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        answers_[i] = new QRadioButton(this);
        answers_[i]->setObjectName(QStringLiteral("answer%1").arg(i + 1));
        answers_[i]->setMinimumSize(395, 34);
        group_->addButton(answers_[i], i);
    }
    startButton_ = NamedButton(this, "btnStart", true);
    startButton_->setDefault(true);
    cancelButton_ = NamedButton(this, "btnCancel", true);
}

void QuizWindow::LayOut() {
    auto* top = new QHBoxLayout;
    top->addWidget(questionNumberLabel_);
    top->addWidget(questionNumber_);
    top->addSpacing(12);
    top->addWidget(thinkTimeLabel_);
    top->addWidget(secondsLeft_);
    top->addWidget(secondsLabel_);
    top->addSpacing(12);
    top->addWidget(resultLabel_);
    top->addWidget(rightImage_);
    top->addWidget(wrongImage_);
    top->addStretch();
    auto* middle = new QVBoxLayout;
    middle->addWidget(promptLabel_);
    middle->addWidget(questionLabel_);
    for (QRadioButton* button : answers_)
        middle->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addStretch();
    layout->addLayout(ButtonRow({}, {startButton_, cancelButton_}));
    setFixedSize(439, 350);
}

// The one-second countdown and the pause after a judged question; Refresh runs the first.
void QuizWindow::MakeTimers() {
    tickTimer_ = new QTimer(this);
    tickTimer_->setObjectName(QStringLiteral("Timer1"));
    tickTimer_->setInterval(ChallengeRun::TickMs);
    connect(tickTimer_, &QTimer::timeout, this, &QuizWindow::Timer1Timer);
    pauseTimer_ = new QTimer(this);
    pauseTimer_->setObjectName(QStringLiteral("PauseTimer"));
    pauseTimer_->setSingleShot(true);
    pauseTimer_->setInterval(ChallengeRun::PauseMs);
    connect(pauseTimer_, &QTimer::timeout, this, &QuizWindow::EndPause);
}

void QuizWindow::ApplyTexts() {
    setWindowTitle(Text("Challenge", "TestWin") + run_.VocabularyName());
    questionNumberLabel_->setText(Text("Challenge", "No"));
    thinkTimeLabel_->setText(Text("Challenge", "ThinkTime"));
    secondsLabel_->setText(Text("Challenge", "Sec"));
    resultLabel_->setText(Text("Challenge", "Result"));
    promptLabel_->setText(Text("Challenge", "Prompt"));
    startButton_->setText(Text("Challenge", "Start"));
    cancelButton_->setText(Text("Common", "Cancel"));
}

void QuizWindow::Refresh() {
    questionNumber_->display(run_.QuestionNumber());
    secondsLeft_->display(run_.SecondsLeft());
    startButton_->setVisible(run_.StartVisible());
    const bool question = run_.QuestionVisible();
    questionLabel_->setVisible(question);
    // Each character in the colour of its tone, the text still selectable.
    questionLabel_->setTextFormat(Qt::RichText);
    questionLabel_->setText(
        ToneRichText(run_.Word(), CharacterTones(run_.Word(), run_.QuestionPinyin()),
                     questionLabel_->palette().color(questionLabel_->backgroundRole()),
                     questionLabel_->palette().color(questionLabel_->foregroundRole())));
    const ChallengeRun::Verdict verdict = run_.CurrentPhase() == ChallengeRun::Phase::Asking
                                              ? ChallengeRun::Verdict::None
                                              : run_.LastVerdict();
    rightImage_->setVisible(verdict == ChallengeRun::Verdict::Right);
    wrongImage_->setVisible(verdict == ChallengeRun::Verdict::Wrong);
    for (int i = 0; i < 5; ++i) {
        answers_[i]->setVisible(question);
        answers_[i]->setToolTip(run_.Answers()[i]);
        answers_[i]->setEnabled(run_.AnswersEnabled());
        MarkAnswer(i, verdict != ChallengeRun::Verdict::None);
    }
    if (run_.Selected() < 0 && group_->checkedButton()) {
        group_->setExclusive(false);
        group_->checkedButton()->setChecked(false);
        group_->setExclusive(true);
    }
    if (run_.TimerOn() && !tickTimer_->isActive())
        tickTimer_->start();
    else if (!run_.TimerOn())
        tickTimer_->stop();
}

void QuizWindow::MarkAnswer(int button, bool judged) {
    QRadioButton* answer = answers_[button];
    const QString text = run_.Answers()[button];
    const bool right = judged && run_.IsRightAnswer(button);
    const bool wrongChoice = judged && !right && run_.Selected() == button;
    // The pause teaches: the right explanation with the word's pinyin, the wrong choice beside
    // it; a mark and a colour, so that neither depends on telling colours apart.
    if (right)
        answer->setText(QStringLiteral("\u2713 ") + text + QStringLiteral("  [") +
                        run_.JudgedPinyin() + u']');
    else if (wrongChoice)
        answer->setText(QStringLiteral("\u2717 ") + text);
    else
        answer->setText(text);
    QPalette palette;
    if (right || wrongChoice) {
        palette = this->palette();
        const QColor colour = right ? QColor(0x1B, 0x5E, 0x20) : QColor(0x9B, 0x00, 0x00);
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, QPalette::WindowText, colour);
    }
    answer->setPalette(palette);
    QFont font = answer->font();
    font.setBold(right || wrongChoice);
    answer->setFont(font);
}

void QuizWindow::StartClick() {
    run_.Start();
    Refresh();
    if (answers_[0]->isVisible())
        answers_[0]->setFocus();
}

void QuizWindow::Timer1Timer() {
    switch (run_.Tick()) {
    case ChallengeRun::TickEvent::Judged:
        // The pause disables the answers; the focus waits on the window meanwhile rather than
        // passing to Cancel, where a key meant for an answer would ask to end the challenge.
        if (focusWidget() &&
            std::find(answers_.begin(), answers_.end(), focusWidget()) != answers_.end())
            setFocus();
        Refresh();
        pauseTimer_->start();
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
    if (answers_[0]->isEnabled() && answers_[0]->isVisible())
        answers_[0]->setFocus();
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
    tickTimer_->stop();
    pauseTimer_->stop();
    QWidget::closeEvent(event);
}
