// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the Progress window's wiring, offscreen: its figures from the store, and the review log
// out to CSV and back in.
#include "ProgressWindow.h"
#include "../learn/ProgressFixture.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "ProgressStore.h"
#include "ScriptedDialogs.h"
#include "TextTools.h"
#include "WaitFor.h"

#include <QFile>

#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QTreeWidget>
#include <QValueAxis>

#include <gtest/gtest.h>

namespace {

// A day in milliseconds, 86,400,000. It is 64 bits wide because 25 days already exceed a 32-bit
// int, and answers here go back 40.
constexpr qint64 Day = 24 * 3600 * 1000LL;

// Gives each test a store in its own folder and a clock it can set. Windows are made by the tests
// themselves, since some need another store or none.
class ProgressWindowTest : public ::testing::Test {
protected:
    ProgressWindowTest() : context_(folder_.Path()) {
        context_.OpenConfigFile();
        context_.OpenLanguageFile(QStringLiteral("en"));
        ProgressOpenResult opened =
            ProgressStore::Open(folder_.File(QStringLiteral("data/progress.sqlite")));
        EXPECT_FALSE(opened.Error) << opened.Error.Detail.toStdString();
        store_ = std::move(opened.Store);
        // Noon of today, fixed for the whole test: an answer at now_ is well inside today and one
        // at now_ - Day inside yesterday, whatever the hour at which the tests run.
        now_ = LocalDayStartMs(QDateTime::currentMSecsSinceEpoch()) + 12 * 3600 * 1000LL;
    }
    // The store may be null, in which case problem is the text to show. The clock is a function
    // reading now_ at each call, so a test may move now_ later; it refers to the fixture, which
    // has to outlive the window.
    std::unique_ptr<ProgressWindow> Window(ProgressStore* store, const QString& problem = {}) {
        return std::make_unique<ProgressWindow>(
            store, problem, QStringLiteral("HSK 1"), context_, dialogs_, [this] { return now_; },
            nullptr);
    }
    QString Figure(const char* key) const {
        return context_.LangText(QStringLiteral("Figures"), QLatin1String(key));
    }
    QString Lang(const char* key) const {
        return context_.LangText(QStringLiteral("Progress"), QLatin1String(key));
    }

    TestProgramFolder folder_;
    ProgramContext context_;
    ScriptedDialogs dialogs_;
    // Declared after the folder, so the store is destroyed before the folder that holds its
    // database file.
    std::unique_ptr<ProgressStore> store_;
    qint64 now_ = 0;
};

// The fixture's figures as the window shows them, each with its definition as tool tip, the
// chart's points of today agreeing with them.
TEST_F(ProgressWindowTest, ShowsTheFiguresOfTheStore) {
    // Set before the fixture is written and kept until the end: which day an answer or a due time
    // belongs to depends on the local time zone, and so do all the figures.
    const ScopedTimeZone zone(ProgressFixture::Zone);
    ASSERT_TRUE(ProgressFixture::Write(*store_));
    // The fixture's dates are fixed, so the clock moves to its moment; with the real date
    // everything would be long due. It is set before the window is made, which works out its
    // figures from it.
    now_ = ProgressFixture::Now();
    const auto window = Window(store_.get());
    const struct {
        // The widget's object name, apart from the language key: the two differ for the learned
        // words, as "Learned" is already the name of the tree.
        const char* label;
        const char* key;
        int value;
    } figures[] = {{"DueNow", "DueNow", 5},
                   {"DueToday", "DueToday", 6},
                   {"NewToday", "NewToday", 5},
                   {"ReviewsToday", "ReviewsToday", 5},
                   {"LearnedCount", "Learned", 2}};
    for (const auto& f : figures) {
        const auto* label = window->findChild<QLabel*>(QLatin1String(f.label));
        ASSERT_TRUE(label) << f.label;
        EXPECT_EQ(label->text(), FormatText(Figure(f.key), {f.value})) << f.label;
        // The definition's key is the figure's key with Tip added, such as DueNowTip. The joined
        // string lives until the end of the statement, so its c_str() stays valid for the call.
        EXPECT_EQ(label->toolTip(), Figure((std::string(f.key) + "Tip").c_str())) << f.label;
    }
    const auto* retention = window->findChild<QLabel*>(QStringLiteral("Retention"));
    EXPECT_EQ(retention->text(), FormatText(Figure("Retention"), {QStringLiteral("50.0"), 2}));
    // isVisibleTo asks whether the label would be seen if the window were shown. The window is
    // never shown here, so isVisible would be false in any case.
    EXPECT_FALSE(window->findChild<QLabel*>(QStringLiteral("Figures"))->isVisibleTo(window.get()));

    const auto* learned = window->findChild<QTreeWidget*>(QStringLiteral("Learned"));
    ASSERT_EQ(learned->topLevelItemCount(), 2);
    const QStringList hsk1{learned->topLevelItem(0)->text(0), learned->topLevelItem(0)->text(1),
                           learned->topLevelItem(0)->text(2)};
    // One row per word list: its name, then two counts, 6 and 2, the second being the two learned
    // words of the figure above.
    EXPECT_EQ(hsk1,
              (QStringList{QStringLiteral("HSK 1"), QStringLiteral("6"), QStringLiteral("2")}));
    const QChart* chart = window->findChild<QChartView*>(QStringLiteral("Chart"))->chart();
    ASSERT_EQ(chart->series().size(), 2);
    const auto* reviews = qobject_cast<QLineSeries*>(chart->series()[0]);
    const auto* forecast = qobject_cast<QLineSeries*>(chart->series()[1]);
    // Thirty days ending today: point i stands for day i - 29, so point 29 is day 0 and point 17
    // is twelve days back. The forecast runs the other way and begins with today at point 0.
    ASSERT_EQ(reviews->count(), 30);
    EXPECT_EQ(reviews->at(29), QPointF(0, 5)) << "today's reviews at day 0";
    EXPECT_EQ(reviews->at(29 - 12).y(), 2) << "the two answers of 20 February";
    EXPECT_EQ(forecast->at(0), QPointF(0, 6)) << "due by the end of today";
    // Both axes are labelled on whole numbers from 0 (a week of days, counts of words), so
    // that "%d" never writes one label twice or a label at the wrong place.
    const auto* days = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0));
    const auto* words = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    // An axis that is missing or of another kind comes out as null, so this has to hold before the
    // loop uses them.
    ASSERT_TRUE(days && words);
    for (const QValueAxis* axis : {days, words}) {
        EXPECT_EQ(axis->tickType(), QValueAxis::TicksDynamic);
        // With dynamic ticks the labels stand at the anchor plus multiples of the interval, for
        // the days 0, -7, -14 and so on, wherever the range itself begins.
        EXPECT_EQ(axis->tickAnchor(), 0.0);
    }
    EXPECT_EQ(days->tickInterval(), 7.0);
    // Up to 6 words, a step of 1 would give seven ticks from 0 to 6, one too many; a step of 2
    // gives four, at 0, 2, 4 and 6.
    EXPECT_EQ(words->tickInterval(), 2.0) << "at most six ticks up to 6 words";
    EXPECT_EQ(words->max(), 6.0);
}

// Each figure has one definition: the window's tool tip says it word for word as the design page.
TEST_F(ProgressWindowTest, TheToolTipsAreTheDefinitionsOfTheDesignPage) {
    QFile page(QStringLiteral(LINGTIDE_SOURCE_DIR "/docs/spaced-repetition.md"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // simplified() turns line breaks and runs of blanks into single blanks, so a definition may be
    // wrapped anywhere on the page. The tool tip's own text is not treated so and has to use
    // single blanks.
    const QString text = QString::fromUtf8(page.readAll()).simplified();
    for (const char* key : {"DueNowTip", "DueTodayTip", "NewTodayTip", "ReviewsTodayTip",
                            "LearnedTip", "RetentionTip"})
        EXPECT_TRUE(text.contains(Figure(key))) << key << ": " << Figure(key).toStdString();
}

// A shipped list is named as the chooser names it; the store keeps the file name.
TEST_F(ProgressWindowTest, NamesAShippedListByItsLevel) {
    // Four answers to one word, from the oldest to the newest, so the list has a history and gets
    // its row in the tree.
    for (int d : {40, 38, 30, 15})
        ASSERT_FALSE(
            store_
                ->Answer(QStringLiteral("LingtideLevel2"), QStringLiteral("爱"), 3, now_ - d * Day)
                .Error);
    const auto window = Window(store_.get());
    const auto* learned = window->findChild<QTreeWidget*>(QStringLiteral("Learned"));
    ASSERT_EQ(learned->topLevelItemCount(), 1);
    EXPECT_EQ(learned->topLevelItem(0)->text(0), QStringLiteral("HSK 2.0, level 2"));
}

TEST_F(ProgressWindowTest, WithoutAStoreItSaysWhyAndOffersNothing) {
    // The reason comes in from outside, as there is no store to ask, and has to be shown
    // unchanged.
    const auto window = Window(nullptr, QStringLiteral("the file is damaged"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Figures"))->text(),
              QStringLiteral("the file is damaged"));
    EXPECT_FALSE(window->findChild<QWidget*>(QStringLiteral("ExportBtn"))->isEnabled());
    EXPECT_FALSE(window->findChild<QWidget*>(QStringLiteral("ImportBtn"))->isEnabled());
}

TEST_F(ProgressWindowTest, TheLogGoesOutAndComesBackIntoAnotherStore) {
    ASSERT_FALSE(
        store_->Answer(QStringLiteral("HSK 1"), QStringLiteral("爱"), 3, now_ - Day).Error);
    // The same word again a day later: two entries in the log for one word, so the counts of 2
    // below are answers and not words.
    ASSERT_FALSE(store_->Answer(QStringLiteral("HSK 1"), QStringLiteral("爱"), 4, now_).Error);
    const QString csv = folder_.File(QStringLiteral("log.csv"));
    dialogs_.Files.enqueue(csv);
    // The window is a temporary that is gone after this statement, and its message is checked
    // straight away: unlike the import, the export has to be finished when the call returns.
    Window(store_.get())->ExportClick();
    ASSERT_EQ(dialogs_.Messages.size(), 1);
    EXPECT_EQ(dialogs_.Messages[0].Text, FormatText(Lang("Exported"), {csv}));

    // A new, empty store, so whatever its log holds after the import came from the file.
    ProgressOpenResult other = ProgressStore::Open(folder_.File(QStringLiteral("other.sqlite")));
    ASSERT_TRUE(other.Store);
    const auto window = Window(other.Store.get());
    int imported = 0;
    QObject::connect(window.get(), &ProgressWindow::ProgressImported, [&] { ++imported; });
    dialogs_.Files.enqueue(csv);
    window->ImportClick(); // on a worker: the result is told once it has ended
    ASSERT_TRUE(WaitFor([&] { return !window->Importing(); }));
    EXPECT_EQ(dialogs_.Messages.last().Text, FormatText(Lang("Imported"), {2, 0}));
    // Told once for the whole file, not once for each of its two answers.
    EXPECT_EQ(imported, 1);
    EXPECT_EQ(other.Store->ReviewLog().size(), 2u);

    // A bad file adds nothing and names its line.
    folder_.Write(QStringLiteral("bad.csv"), "vocabulary,word,rating,reviewed_at\nHSK 1,爱,9,1\n");
    dialogs_.Files.enqueue(folder_.File(QStringLiteral("bad.csv")));
    window->ImportClick();
    ASSERT_TRUE(WaitFor([&] { return !window->Importing(); }));
    // The blanks around the 2 make it a number of its own, so a 2 inside a longer number or the
    // path does not count.
    EXPECT_TRUE(dialogs_.Messages.last().Text.contains(QStringLiteral(" 2 ")))
        << dialogs_.Messages.last().Text.toStdString();
    EXPECT_EQ(other.Store->ReviewLog().size(), 2u);
}

} // namespace
