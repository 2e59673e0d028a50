// SPDX-License-Identifier: GPL-3.0-or-later
// ChallengeSetupWindow: the word challenge's set-up window: the vocabulary, the number of
// questions and the think time; Apply starts a challenge, History shows the scores.
#pragma once

#include "ChallengeSetup.h"
#include "LangTexts.h"
#include "NumberBag.h"
#include "QuizWindow.h"
#include "ScoreHistoryWindow.h"

#include <QDialog>
#include <QPointer>

class ChallengeHost;
class Clock;
class Dialogs;
class ProgramContext;
class QComboBox;
class QLabel;
class QPushButton;

class ChallengeSetupWindow : public QDialog, private LangTexts {
    Q_OBJECT
public:
    // Hides the bar and stops its play for as long as the window is open.
    ChallengeSetupWindow(ChallengeHost& host, ProgramContext& context, Dialogs& dialogs,
                         QWidget* parent = nullptr);

    // Tests fix the time of the score records and the draw of the words.
    void SetClock(const Clock& clock) { clock_ = &clock; }
    void SetRandomSource(NumberBag::RandomSource random) { random_ = std::move(random); }

    QuizWindow* Test() const { return test_; }
    ScoreHistoryWindow* History() const { return history_; }

    void ApplyClick();
    void HistoryClick();

signals:
    // The window closed and gave the bar back; it is deleted later.
    void Closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void BuildWidgets();
    void LayOut();
    void Prepare();

    ChallengeHost& host_;
    ProgramContext& context_;
    Dialogs& dialogs_;
    const Clock* clock_;
    NumberBag::RandomSource random_;
    ChallengeSetup setup_;
    QPointer<QuizWindow> test_;
    QPointer<ScoreHistoryWindow> history_;
    bool restored_ = false;

    QLabel* vocabularyLabel_ = nullptr;
    QLabel* wordCountLabel_ = nullptr;
    QLabel* thinkTimeLabel_ = nullptr;
    QComboBox* vocabularyBox_ = nullptr;
    QComboBox* wordCountBox_ = nullptr;
    QComboBox* thinkTimeBox_ = nullptr;
    QPushButton* applyButton_ = nullptr;
    QPushButton* historyButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};
