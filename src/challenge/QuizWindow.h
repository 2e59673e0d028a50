// SPDX-License-Identifier: GPL-3.0-or-later
// QuizWindow: the challenge window: one question after another, five answers, the
// countdown, the score at the end. ChallengeRun decides; this window shows it and runs the timer.
#pragma once

#include "ChallengeRun.h"
#include "LangTexts.h"

#include <QDialog>

#include <array>

class Clock;
class Dialogs;
class ProgramContext;
class QButtonGroup;
class QLabel;
class QLCDNumber;
class QPushButton;
class QRadioButton;
class QTimer;

class QuizWindow : public QDialog, private LangTexts {
    Q_OBJECT
public:
    QuizWindow(ChallengeRunInput input, ChallengeFolder folder, ProgramContext& context,
               Dialogs& dialogs, const Clock& clock, NumberBag::RandomSource random,
               ChallengeRun::Speaker speak, QWidget* parent = nullptr);

    const ChallengeRun& Run() const { return run_; }

    void StartClick();
    void CancelClick();
    // One second of the countdown (what the timer calls).
    void Timer1Timer();
    // The end of the pause after a judged question (what pauseTimer_ calls).
    void EndPause();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void BuildWidgets();
    void LayOut();
    void MakeTimers();
    void ApplyTexts();
    void Refresh();
    // An answer's text and look: during the pause after a judged question the right one is
    // marked with its pinyin, a wrong choice as wrong.
    void MarkAnswer(int button, bool judged);
    void Finish();

    ProgramContext& context_;
    Dialogs& dialogs_;
    ChallengeRun run_;
    QButtonGroup* group_ = nullptr;
    bool closing_ = false;

    QLabel* questionNumberLabel_ = nullptr;
    QLCDNumber* questionNumber_ = nullptr;
    QLabel* thinkTimeLabel_ = nullptr;
    QLCDNumber* secondsLeft_ = nullptr;
    QLabel* secondsLabel_ = nullptr;
    QLabel* resultLabel_ = nullptr;
    QLabel* rightImage_ = nullptr;
    QLabel* wrongImage_ = nullptr;
    QLabel* promptLabel_ = nullptr;
    QLabel* questionLabel_ = nullptr;
    std::array<QRadioButton*, 5> answers_{};
    QPushButton* startButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QTimer* tickTimer_ = nullptr;
    QTimer* pauseTimer_ = nullptr;
};
