// SPDX-License-Identifier: GPL-3.0-or-later
// ProgressWindow: the figures of the progress store, its chart, and the CSV export and import.
#include "ProgressWindow.h"

#include "Dialogs.h"
#include "ProgramContext.h"
#include "ProgressStore.h"
#include "ReviewLogCsv.h"
#include "ReviewLogImporter.h"
#include "TextTools.h"
#include "VocabularyNames.h"

#include <QChart>
#include <QChartView>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QProgressDialog>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <climits>

// Shows the progress store's statistics and moves the review log out to a file and back in. The
// constructor builds the widgets and ends with Refresh, which shows either the figures, table and
// chart or the reason there are none. Export finishes within the click, while an import goes on
// after ImportClick returns and reports through ImportProgress and ImportFinished. An import that
// succeeds refreshes the window and then emits ProgressImported. The store may be null, and export
// and import rely on their buttons being disabled then. ProgressErrorText words any kind outside 1
// to 6 as "Failed".
QString ProgressErrorText(const ProgramContext& context, int kind, const QString& detail) {
    static const char* const keys[] = {"",         "Damaged", "Locked", "ReadOnly", "Incompatible",
                                       "BadInput", "Failed"};
    const char* key = kind > 0 && kind < 7 ? keys[kind] : "Failed";
    return FormatText(context.LangText(QStringLiteral("Progress"), QLatin1String(key)), {detail});
}

// The store, context and dialogs are kept by pointer or reference and not deleted here, so they
// must outlive the window.
ProgressWindow::ProgressWindow(ProgressStore* store, QString storeProblem, QString vocabulary,
                               ProgramContext& context, Dialogs& dialogs, Clock clock,
                               QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      store_(store), storeProblem_(std::move(storeProblem)), vocabulary_(std::move(vocabulary)),
      context_(context), dialogs_(dialogs), clock_(std::move(clock)) {
    setObjectName(QStringLiteral("FrmProgress"));
    setWindowTitle(Text("ProgressWin"));
    resize(640, 520);
    auto* layout = new QVBoxLayout(this);
    figures_ = new QLabel(this);
    figures_->setObjectName(QStringLiteral("Figures"));
    figures_->setWordWrap(true);
    figures_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(figures_);
    // The message label above and this box take turns: Refresh shows one and hides the other.
    layout->addWidget(MakeFigureLabels());
    learned_ = new QTreeWidget(this);
    learned_->setObjectName(QStringLiteral("Learned"));
    learned_->setRootIsDecorated(false);
    learned_->setHeaderLabels({Text("Vocabulary"), FigureText("Studied"), Text("Learned")});
    learned_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    learned_->setMaximumHeight(140);
    layout->addWidget(learned_);
    chart_ = new QChartView(this);
    chart_->setObjectName(QStringLiteral("Chart"));
    chart_->setRenderHint(QPainter::Antialiasing);
    chart_->setMinimumHeight(240);
    layout->addWidget(chart_, 1);

    auto* buttons = new QDialogButtonBox(this);
    export_ = buttons->addButton(Text("Export"), QDialogButtonBox::ActionRole);
    export_->setObjectName(QStringLiteral("ExportBtn"));
    import_ = buttons->addButton(Text("Import"), QDialogButtonBox::ActionRole);
    import_->setObjectName(QStringLiteral("ImportBtn"));
    QPushButton* close =
        buttons->addButton(context_.LangText(QStringLiteral("Common"), QStringLiteral("Close")),
                           QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("CloseBtn"));
    // Enter closes the window unless another button has the focus.
    close->setDefault(true);
    connect(export_, &QPushButton::clicked, this, &ProgressWindow::ExportClick);
    connect(import_, &QPushButton::clicked, this, &ProgressWindow::ImportClick);
    importer_ = new ReviewLogImporter(this);
    connect(importer_, &ReviewLogImporter::Progress, this, &ProgressWindow::ImportProgress);
    connect(importer_, &ReviewLogImporter::Finished, this, &ProgressWindow::ImportFinished);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Comes last because Refresh uses the buttons, labels, table and chart view made above.
    Refresh();
}

QString ProgressWindow::Text(const char* key) const {
    return context_.LangText(QStringLiteral("Progress"), QLatin1String(key));
}

void ProgressWindow::Refresh() {
    export_->setEnabled(store_ != nullptr);
    import_->setEnabled(store_ != nullptr);
    // The rows are added anew below; without this each Refresh would append a second set.
    learned_->clear();
    ProgressError error;
    const ProgressStats stats = store_ ? store_->Stats(clock_(), &error) : ProgressStats();
    // Without a store the error stays unset, so both have to be tested.
    const bool shown = store_ && !error;
    figures_->setVisible(!shown);
    figureBox_->setVisible(shown);
    if (!shown) {
        figures_->setText(
            store_ ? ProgressErrorText(context_, static_cast<int>(error.Kind), error.Detail)
                   : storeProblem_);
        // Empty lists replace the chart of an earlier Refresh, so no old curve stays under the
        // error text.
        ShowChart({}, {});
        return;
    }
    ShowFigures(stats);
    for (const VocabularyProgress& one : stats.PerVocabulary)
        new QTreeWidgetItem(learned_, {VocabularyDisplayName(one.Vocabulary, context_),
                                       QString::number(one.Studied), QString::number(one.Learned)});
    ShowChart(stats.ReviewsPerDay, stats.DueForecast);
}

namespace {
// Ticks every step from 0, wherever the axis's range begins.
void WholeTicks(QValueAxis* axis, int step) {
    // Fixed ticks, the axis's default, split the range evenly: five of them over -29 to 29 would
    // stand 14.5 days apart.
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
}
// A whole step of 1, 2 or 5 times a power of ten giving at most six ticks up to highest.
int WordStep(int highest) {
    // Tries 1, 2, 5, 10, 20, 50 and so on, and takes the first step whose fivefold reaches
    // highest. For 23, the steps 1 and 2 reach only 5 and 10, while 5 reaches 25, which gives the
    // ticks 0, 5, 10, 15, 20 and 25.
    for (int power = 1;; power *= 10) {
        for (const int step : {power, 2 * power, 5 * power}) {
            if (highest <= 5 * step)
                return step;
        }
    }
}
} // namespace

void ProgressWindow::ShowChart(const std::vector<int>& reviews, const std::vector<int>& forecast) {
    // One axis of days around today: the reviews behind it, the forecast ahead.
    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto* days = new QValueAxis;
    // Thirty days of reviews ending today begin at 1 - 30 = -29, the left end. The weekly ticks
    // fall on -28 to 28.
    days->setRange(-29, 29);
    WholeTicks(days, 7); // a tick a week, today's among them
    days->setLabelFormat(QStringLiteral("%d"));
    days->setTitleText(Text("DaysAxis"));
    auto* words = new QValueAxis;
    words->setLabelFormat(QStringLiteral("%d"));
    words->setTitleText(Text("WordsAxis"));
    chart->addAxis(days, Qt::AlignBottom);
    chart->addAxis(words, Qt::AlignLeft);
    // Starts at 1 so that empty or all-zero lists still give the word axis a height, from 0 to 1.
    int highest = 1;
    const auto add = [&](const std::vector<int>& values, int firstDay, const char* name) {
        auto* line = new QLineSeries;
        line->setName(Text(name));
        line->setPointsVisible(true);
        for (std::size_t i = 0; i < values.size(); ++i) {
            line->append(firstDay + static_cast<int>(i), values[i]);
            highest = std::max(highest, values[i]);
        }
        // A series can be attached only to axes of the chart it is in, so the axes were added
        // first and the series is added before attachAxis.
        chart->addSeries(line);
        line->attachAxis(days);
        line->attachAxis(words);
    };
    // The last review count is today's, day 0, and the forecast's first entry is today's too, so
    // both lines have a point there.
    add(reviews, 1 - static_cast<int>(reviews.size()), "Reviews");
    add(forecast, 0, "Forecast");
    // Ticks on whole numbers only, so that no count is labelled twice.
    const int step = WordStep(highest);
    WholeTicks(words, step);
    // Rounds highest up to a whole step, so the top tick closes the axis: 23 with step 5 gives 27
    // / 5 * 5 = 25. This has to wait until both lists have been added, as each can raise highest.
    words->setRange(0, (highest + step - 1) / step * step);
    // setChart hands the previous chart back to the caller, so it has to be deleted here, and only
    // after the view has let go of it. Its series and axes go with it.
    QChart* old = chart_->chart();
    chart_->setChart(chart);
    delete old;
}

void ProgressWindow::ExportClick() {
    const QString path = dialogs_.SaveFile(this, Text("ExportWin"), Text("FileType"));
    if (path.isEmpty())
        return;
    // Dereferences the store, so a caller other than the button must make sure there is one.
    const ProgressError error = ExportReviewLog(*store_, path);
    if (error)
        dialogs_.Message(this,
                         ProgressErrorText(context_, static_cast<int>(error.Kind), error.Detail),
                         context_.WarnCaption, Dialogs::Icon::Warning);
    else
        dialogs_.Message(this, FormatText(Text("Exported"), {path}), context_.InfoCaption,
                         Dialogs::Icon::Information);
}

void ProgressWindow::ImportClick() {
    // The disabled button is not enough: a Refresh while an import runs enables it again.
    if (importer_->Running())
        return;
    const QString path = dialogs_.OpenFile(this, Text("ImportWin"), Text("FileType"));
    if (path.isEmpty())
        return;
    // Read and added on a worker: a large log leaves the window answering, with Cancel.
    importing_ = new QProgressDialog(
        context_.LangText(QStringLiteral("Limits"), QStringLiteral("ImportingLog")),
        context_.LangText(QStringLiteral("Common"), QStringLiteral("Cancel")), 0, 0, this);
    importing_->setObjectName(QStringLiteral("ImportProgress"));
    importing_->setWindowTitle(Text("ImportWin"));
    // Closing the dialog deletes it. importing_ is a QPointer and turns null by itself, which
    // ImportProgress and ImportFinished test for.
    importing_->setAttribute(Qt::WA_DeleteOnClose);
    // A quick import can end without the dialog ever appearing.
    importing_->setMinimumDuration(1000);
    connect(importing_, &QProgressDialog::canceled, importer_, &ReviewLogImporter::Cancel);
    import_->setEnabled(false);
    // The importer is handed the database's path, not this window's store object. The button is
    // disabled before the start because ImportFinished enables it again.
    importer_->Start(store_->Path(), path, vocabulary_);
}

bool ProgressWindow::Importing() const {
    return importer_->Running();
}

void ProgressWindow::ImportProgress(qint64 done, qint64 all) {
    // Progress may still arrive after the dialog has gone. While the total is 0 the range stays 0
    // to 0, which shows as a busy bar.
    if (importing_ && all > 0) {
        // The dialog counts in int, so larger numbers are capped; with a total above INT_MAX the
        // bar is full once done reaches INT_MAX.
        importing_->setMaximum(static_cast<int>(std::min<qint64>(all, INT_MAX)));
        importing_->setValue(static_cast<int>(std::min<qint64>(done, INT_MAX)));
    }
}

// What the import read and added, or why nothing was added.
QString ProgressWindow::ImportResultText(const CsvImportResult& result, bool& warning) const {
    // Every early return below is a failure, so warning starts true and is cleared only once both
    // the reading and the adding have succeeded.
    warning = true;
    if (!result.Read.Ok()) {
        // Two faults have their own wording in "Limits"; the others share ImportBadLine. All the
        // patterns receive the line and the reader's text.
        const char* key = result.Read.Kind == CsvReadResult::Fault::TimeRange  ? "ReviewTimeRange"
                          : result.Read.Kind == CsvReadResult::Fault::Conflict ? "ReviewConflict"
                                                                               : nullptr;
        const QString pattern =
            key ? context_.LangText(QStringLiteral("Limits"), QLatin1String(key))
                : Text("ImportBadLine");
        return FormatText(pattern, {result.Read.ErrorLine, result.Read.Error});
    }
    if (result.Error)
        return ProgressErrorText(context_, static_cast<int>(result.Error.Kind),
                                 result.Error.Detail);
    warning = false;
    QString text = FormatText(Text("Imported"), {result.Added, result.Read.Skipped});
    if (result.Conflicts > 0)
        text += u' ' + FormatText(context_.LangText(QStringLiteral("Limits"),
                                                    QStringLiteral("ImportConflicts")),
                                  {result.Conflicts});
    return text;
}

void ProgressWindow::ImportFinished(const CsvImportResult& result) {
    if (importing_) {
        // A QProgressDialog emits canceled when it is closed, which would call Cancel on an
        // importer that has already finished. The connection is therefore cut before the close.
        importing_->disconnect(importer_);
        importing_->close();
    }
    import_->setEnabled(store_ != nullptr);
    bool warning = false;
    const QString text = ImportResultText(result, warning);
    dialogs_.Message(this, text, warning ? context_.WarnCaption : context_.InfoCaption,
                     warning ? Dialogs::Icon::Warning : Dialogs::Icon::Information);
    // The figures on show still hold after a failure, so they are not read again and no signal
    // goes out.
    if (warning)
        return;
    // Refreshes first, so the window is already up to date when receivers of the signal act. Both
    // happen even when every line was skipped.
    Refresh();
    emit ProgressImported();
}
