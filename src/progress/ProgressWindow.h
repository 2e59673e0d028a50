// SPDX-License-Identifier: GPL-3.0-or-later
// ProgressWindow: Tools > Progress, what the learner knows: due and new words today, the words
// learned per vocabulary, the true retention of the last 30 days, reviews per day and the due
// forecast, and the review log moved in and out as CSV.
#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>

class Dialogs;
class ProgramContext;
class ProgressStore;
class QChartView;
class QProgressDialog;
class ReviewLogImporter;
struct CsvImportResult;
class QLabel;
class QPushButton;
class QTreeWidget;
struct ProgressStats;

class ProgressWindow : public QDialog {
    Q_OBJECT
public:
    using Clock = std::function<qint64()>; // Unix milliseconds
    // store: null when the progress database could not be opened; storeProblem then says why.
    // vocabulary: the one in play, for an imported log that names none.
    ProgressWindow(ProgressStore* store, QString storeProblem, QString vocabulary,
                   ProgramContext& context, Dialogs& dialogs, Clock clock, QWidget* parent);

    // Reads the figures again and shows them.
    void Refresh();
    void ExportClick();
    // Starts the import of a review log on a worker; the result is told when it has ended.
    void ImportClick();
    bool Importing() const;

signals:
    // The log changed through an import: the Learn order must be read again.
    void ProgressImported();

private:
    QString Text(const char* key) const;
    QString FigureText(const char* key) const;
    // The figures, each with its definition as tool tip (ProgressFigures.cpp).
    QWidget* MakeFigureLabels();
    void ShowFigures(const ProgressStats& stats);
    void ShowChart(const std::vector<int>& reviews, const std::vector<int>& forecast);
    void ImportProgress(qint64 done, qint64 all);
    void ImportFinished(const CsvImportResult& result);
    QString ImportResultText(const CsvImportResult& result, bool& warning) const;

    ProgressStore* store_;
    QString storeProblem_;
    QString vocabulary_;
    ProgramContext& context_;
    Dialogs& dialogs_;
    Clock clock_;
    QLabel* figures_ = nullptr; // why there are no figures
    QWidget* figureBox_ = nullptr;
    QLabel* dueNow_ = nullptr;
    QLabel* dueToday_ = nullptr;
    QLabel* newToday_ = nullptr;
    QLabel* reviewsToday_ = nullptr;
    QLabel* learnedCount_ = nullptr;
    QLabel* retention_ = nullptr;
    QTreeWidget* learned_ = nullptr;
    QChartView* chart_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* import_ = nullptr;
    ReviewLogImporter* importer_ = nullptr;
    QPointer<QProgressDialog> importing_;
};

// What the Progress window says of a store error: the [Progress] text of its kind with the
// detail.
QString ProgressErrorText(const ProgramContext& context, int kind, const QString& detail);
