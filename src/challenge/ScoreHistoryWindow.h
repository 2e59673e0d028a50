// SPDX-License-Identifier: GPL-3.0-or-later
// ScoreHistoryWindow: the score history: every finished challenge, best score first,
// a chart of the scores over time, and Reset.
#pragma once

#include "LangTexts.h"
#include "ScoreHistory.h"

#include <QDialog>

class Dialogs;
class ProgramContext;
class QChart;
class QChartView;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

class ScoreHistoryWindow : public QDialog, private LangTexts {
    Q_OBJECT
public:
    // Creates an empty score file when there is none.
    ScoreHistoryWindow(ChallengeFolder folder, ProgramContext& context, Dialogs& dialogs,
                       QWidget* parent = nullptr);

    void ResetClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Fill();
    void ShowRows(const QList<ScoreRow>& rows);
    void BuildWidgets();
    void Report(const QString& error);

    ProgramContext& context_;
    Dialogs& dialogs_;
    ScoreHistory history_;

    QTreeWidget* scoreList_ = nullptr;
    QStackedWidget* chartArea_ = nullptr;
    QChartView* chartView_ = nullptr;
    QLabel* noScoresLabel_ = nullptr;
    QPushButton* resetButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};
