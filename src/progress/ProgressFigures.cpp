// SPDX-License-Identifier: GPL-3.0-or-later
// ProgressFigures: the Progress window's figures, one label each with its definition as tool tip.
#include "ProgressWindow.h"

#include "ProgramContext.h"
#include "ProgressStore.h"
#include "TextTools.h"

#include <QGridLayout>
#include <QLabel>

// Builds the six figure labels and fills them from the store's statistics, with their wording
// taken from the language file's "Figures" section. The window's constructor calls
// MakeFigureLabels once, before its first Refresh, since ShowFigures writes through the label
// pointers set there. Refresh calls ShowFigures only when the statistics could be read, and
// otherwise hides the whole box.
QString ProgressWindow::FigureText(const char* key) const {
    return context_.LangText(QStringLiteral("Figures"), QLatin1String(key));
}

QWidget* ProgressWindow::MakeFigureLabels() {
    figureBox_ = new QWidget(this);
    figureBox_->setObjectName(QStringLiteral("FigureBox"));
    auto* grid = new QGridLayout(figureBox_);
    grid->setContentsMargins(0, 0, 0, 0);
    int at = 0;
    // Fills a grid of two columns from left to right: the fourth label comes at 3 and lands in row
    // 1, column 1.
    const auto figure = [&](const char* name, const char* tip, int span = 1) {
        auto* label = new QLabel(figureBox_);
        label->setObjectName(QLatin1String(name));
        label->setToolTip(FigureText(tip));
        label->setWordWrap(true);
        grid->addWidget(label, at / 2, at % 2, 1, span);
        at += span;
        return label;
    };
    dueNow_ = figure("DueNow", "DueNowTip");
    dueToday_ = figure("DueToday", "DueTodayTip");
    newToday_ = figure("NewToday", "NewTodayTip");
    reviewsToday_ = figure("ReviewsToday", "ReviewsTodayTip");
    learnedCount_ = figure("LearnedCount", "LearnedTip");
    retention_ = figure("Retention", "RetentionTip");
    return figureBox_;
}

void ProgressWindow::ShowFigures(const ProgressStats& stats) {
    dueNow_->setText(FormatText(FigureText("DueNow"), {stats.DueNow}));
    dueToday_->setText(FormatText(FigureText("DueToday"), {stats.DueToday}));
    newToday_->setText(FormatText(FigureText("NewToday"), {stats.NewToday}));
    reviewsToday_->setText(FormatText(FigureText("ReviewsToday"), {stats.ReviewsToday}));
    learnedCount_->setText(FormatText(FigureText("Learned"), {stats.Learned}));
    // TrueRetention may be unset, and then a text of its own stands in for the percentage. A value
    // of 0.874 is shown as 87.4, with the locale's decimal sign.
    retention_->setText(stats.TrueRetention
                            ? FormatText(FigureText("Retention"),
                                         {QLocale().toString(*stats.TrueRetention * 100, 'f', 1),
                                          stats.RetentionReviews})
                            : FigureText("NoRetention"));
}
