// SPDX-License-Identifier: GPL-3.0-or-later
// ScoreHistoryWindow: the score history's wiring; reading, order and series are ScoreHistory's.
#include "ScoreHistoryWindow.h"

#include "Dialogs.h"
#include "ProgramContext.h"
#include "TextTools.h"
#include "VocabularyNames.h"

#include "WindowParts.h"
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace {
// Shows the stored scores as a table and as a chart over time, and lets the user clear them. The
// constructor builds the widgets and makes sure the score file exists, but texts and data come
// later: each show event runs Fill, which loads the history and hands the rows to ShowRows.
// ShowRows fills the table and turns the same rows into series for the chart, so both views agree.
// A reset goes through ShowRows too, with no rows. These widths cap the four table columns in
// order, so the array and the column count must change together.
constexpr int kMaxColumnWidth[] = {200, 120, 60, 150};

// Labels that differ from tick to tick and stay short enough not to be cut off: the time of day
// within a day, the day within two months, else the month; no more ticks than there are hours,
// days or months to tell apart.
void SetTimeTicks(QDateTimeAxis& axis, const QDateTime& first, const QDateTime& last) {
    const qint64 seconds = first.secsTo(last);
    qint64 units = 0;
    if (seconds <= 24 * 3600) {
        axis.setFormat(QStringLiteral("HH:mm"));
        units = seconds / 3600;
    } else if (seconds <= 60 * 24 * 3600) {
        axis.setFormat(QStringLiteral("MM-dd"));
        units = seconds / (24 * 3600);
    } else {
        axis.setFormat(QStringLiteral("yyyy-MM"));
        units = seconds / (30 * 24 * 3600);
    }
    axis.setTickCount(int(std::clamp<qint64>(units + 1, 2, 5)));
}

// The scores of each vocabulary and question count as a line over time, 0 to 100.
QChart* ScoreChart(const QList<ScoreSeries>& seriesList, const ProgramContext& context) {
    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    if (!seriesList.isEmpty()) {
        auto* time = new QDateTimeAxis;
        // Only a starting format: SetTimeTicks replaces it once the full time span is known.
        time->setFormat(QStringLiteral("yyyy-MM-dd"));
        auto* score = new QValueAxis;
        score->setRange(0, 100);
        score->setLabelFormat(QStringLiteral("%d"));
        chart->addAxis(time, Qt::AlignBottom);
        chart->addAxis(score, Qt::AlignLeft);
        QDateTime first, last;
        for (const ScoreSeries& s : seriesList) {
            auto* line = new QLineSeries;
            line->setName(VocabularyDisplayName(s.Vocabulary, context) + QStringLiteral(" (") +
                          QString::number(s.WordCount) + u')');
            line->setPointsVisible(true);
            for (const ScorePoint& point : s.Points) {
                // QDateTimeAxis places values by milliseconds since the epoch, so the points must
                // use that unit to line up with it.
                line->append(static_cast<qreal>(point.When.toMSecsSinceEpoch()), point.Score);
                // Both bounds start invalid, so the first point sets them; later points, from
                // whichever series, only widen the range.
                if (!first.isValid() || point.When < first)
                    first = point.When;
                if (!last.isValid() || point.When > last)
                    last = point.When;
            }
            // A series can be attached only to axes of the chart it belongs to, so addSeries has
            // to come before both attachAxis calls.
            chart->addSeries(line);
            line->attachAxis(time);
            line->attachAxis(score);
        }
        // A single moment still gets an axis of some width.
        if (first == last) {
            // One hour on each side makes a range of two hours, which SetTimeTicks then labels as
            // times of day with 3 ticks.
            first = first.addSecs(-3600);
            last = last.addSecs(3600);
        }
        time->setRange(first, last);
        SetTimeTicks(*time, first, last);
    }
    return chart;
}
} // namespace

// The window deletes itself on close, so it must be created with new and not be used after
// closing. No text is set here; Fill does that when the window is shown.
ScoreHistoryWindow::ScoreHistoryWindow(ChallengeFolder folder, ProgramContext& context,
                                       Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), LangTexts(context), context_(context), dialogs_(dialogs),
      history_(std::move(folder)) {
    setObjectName(QStringLiteral("frmTestHist"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    BuildWidgets();
    connect(resetButton_, &QPushButton::clicked, this, &ScoreHistoryWindow::ResetClick);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);

    // This runs before the first show, so Fill finds a file to load even when no challenge was
    // ever finished.
    const FileOutcome created = history_.EnsureFile();
    if (!created.Ok)
        // Shown once the window is up, so that the box is centred on it.
        QTimer::singleShot(0, this, [this, error = created.Error] { Report(error); });
}

// Creates the widgets without texts or rows. The stack shows its first page, the label, until
// ShowRows picks one.
void ScoreHistoryWindow::BuildWidgets() {
    scoreList_ = new QTreeWidget(this);
    scoreList_->setObjectName(QStringLiteral("ListView1"));
    scoreList_->setColumnCount(4);
    scoreList_->setRootIsDecorated(false);
    scoreList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    scoreList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    scoreList_->setAlternatingRowColors(true);
    scoreList_->setMouseTracking(true);
    scoreList_->header()->setSectionsClickable(false);
    scoreList_->setStyleSheet(QStringLiteral("QTreeView::item { border: 1px solid #d0d0d0; }"));
    scoreList_->setFixedHeight(187);

    chartView_ = new QChartView(this);
    chartView_->setObjectName(QStringLiteral("ChartView"));
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setMinimumHeight(220);
    noScoresLabel_ = new QLabel(this);
    noScoresLabel_->setObjectName(QStringLiteral("lNoScores"));
    noScoresLabel_->setAlignment(Qt::AlignCenter);
    noScoresLabel_->setWordWrap(true);
    chartArea_ = new QStackedWidget(this);
    chartArea_->setObjectName(QStringLiteral("ChartArea"));
    chartArea_->addWidget(noScoresLabel_);
    chartArea_->addWidget(chartView_);

    resetButton_ = NamedButton(this, "btnReset", true);
    closeButton_ = NamedButton(this, "btnClose", true);
    closeButton_->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scoreList_);
    layout->addWidget(chartArea_);
    layout->addLayout(ButtonRow({}, {resetButton_, closeButton_}));
    // The window is 458 high and cannot be resized. The table takes a fixed 187, so the chart area
    // gets what the buttons and margins leave.
    setFixedSize(464, 218 + 240);
}

// The shared way to show a file error, used for creating, loading and resetting the score file.
void ScoreHistoryWindow::Report(const QString& error) {
    dialogs_.Message(this, Text("Common", "ErrorMsg") + error, Text("Common", "Warning"),
                     Dialogs::Icon::Warning);
}

// Filling before the base class call means the table and chart are ready when the dialog handles
// its own showing.
void ScoreHistoryWindow::showEvent(QShowEvent* event) {
    Fill();
    QDialog::showEvent(event);
}

// Sets the texts again on each call, so they follow the current language, then reloads the file.
void ScoreHistoryWindow::Fill() {
    setWindowTitle(Text("Challenge", "TestHistWin"));
    scoreList_->setHeaderLabels({Text("Challenge", "Column1"), Text("Challenge", "Column2"),
                                 Text("Challenge", "Column3"), Text("Challenge", "Column4")});
    resetButton_->setText(Text("Challenge", "Reset"));
    closeButton_->setText(Text("Common", "Close"));
    noScoresLabel_->setText(Text("Challenge", "NoScores"));
    const ScoreHistoryRead read = history_.Load();
    if (!read.Ok)
        Report(read.Error);
    // Runs even after a failed load, so the table and chart match what was read instead of keeping
    // older rows.
    ShowRows(read.Rows);
    // Told after the rows are in place: the readable scores are shown, and this message only gives
    // the number of lines left out.
    if (read.Unreadable > 0)
        dialogs_.Message(this,
                         FormatText(Text("Common", "UnreadableLines"),
                                    {read.Unreadable, QStringLiteral("score.hst")}),
                         Text("Common", "Information"), Dialogs::Icon::Information);
}

void ScoreHistoryWindow::ShowRows(const QList<ScoreRow>& rows) {
    // The items belong to the tree, so clear() also deletes the ones from the last call.
    scoreList_->clear();
    for (const ScoreRow& row : rows) {
        auto* item =
            new QTreeWidgetItem(scoreList_, {VocabularyDisplayName(row.Vocabulary, context_),
                                             row.WordCount, row.Score, row.When});
        // The first column is capped at 200 pixels, so a long vocabulary name can be cut off; the
        // tooltip gives it in full.
        item->setToolTip(0, item->text(0));
    }
    for (int column = 0; column < 4; ++column) {
        // Fit to the contents first, then cap: short columns stay narrow and long ones stop at
        // their limit.
        scoreList_->resizeColumnToContents(column);
        if (scoreList_->columnWidth(column) > kMaxColumnWidth[column])
            scoreList_->setColumnWidth(column, kMaxColumnWidth[column]);
    }

    const QList<ScoreSeries> seriesList = ScoreSeriesOf(rows);
    QChart* chart = ScoreChart(seriesList, context_);
    // The old chart must be fetched before setChart, after which the view no longer gives access
    // to it. On the first call it is the empty chart the view made for itself.
    QChart* old = chartView_->chart();
    chartView_->setChart(chart); // the view owns the new chart and lets go of the old one
    delete old;
    chartArea_->setCurrentWidget(seriesList.isEmpty() ? static_cast<QWidget*>(noScoresLabel_)
                                                      : static_cast<QWidget*>(chartView_));
}

// Without Ok, or when the reset fails, the rows on screen stay as they are. After a successful
// reset they are cleared directly, without reading the file again, and the label takes the chart's
// place.
void ScoreHistoryWindow::ResetClick() {
    if (dialogs_.OkCancel(this, Text("Challenge", "Msg21"), Text("Common", "Information")) !=
        Dialogs::Answer::Ok)
        return;
    const FileOutcome reset = history_.Reset();
    if (!reset.Ok) {
        Report(reset.Error);
        return;
    }
    ShowRows({});
}
