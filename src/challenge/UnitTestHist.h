// UnitTestHist: TfrmTestHist, the score history: every finished challenge, best score first,
// a chart of the scores over time, and Reset.
#pragma once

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

class TfrmTestHist : public QDialog {
    Q_OBJECT
public:
    // Creates an empty score file when there is none.
    TfrmTestHist(ChallengeFolder folder, ProgramContext& context, Dialogs& dialogs,
                 QWidget* parent = nullptr);

    void ResetClick();

    QTreeWidget* ListView1 = nullptr;
    QStackedWidget* ChartArea = nullptr;
    QChartView* ChartView = nullptr;
    QLabel* lNoScores = nullptr;
    QPushButton* btnReset = nullptr;
    QPushButton* btnClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Fill();
    void ShowRows(const QList<ScoreRow>& rows);
    void Report(const QString& error);
    QString Text(const char* section, const char* key) const;

    ProgramContext& context_;
    Dialogs& dialogs_;
    ScoreHistory history_;
};
