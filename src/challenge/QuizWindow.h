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
    // The end of the pause after a judged question (what PauseTimer calls).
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
    void Finish();

    ProgramContext& context_;
    Dialogs& dialogs_;
    ChallengeRun run_;
    QButtonGroup* group_ = nullptr;
    bool closing_ = false;

    QLabel* lNo = nullptr;
    QLCDNumber* lcdNo = nullptr;
    QLabel* lThinkTime = nullptr;
    QLCDNumber* lcdSec = nullptr;
    QLabel* lSec = nullptr;
    QLabel* lResult = nullptr;
    QLabel* imgRight = nullptr;
    QLabel* imgWrong = nullptr;
    QLabel* lPrompt = nullptr;
    QLabel* lQuestion = nullptr;
    std::array<QRadioButton*, 5> answer{};
    QPushButton* btnStart = nullptr;
    QPushButton* btnCancel = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* PauseTimer = nullptr;
};
