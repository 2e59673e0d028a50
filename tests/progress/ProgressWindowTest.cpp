// Tests of the Progress window's wiring, offscreen: its figures from the store, and the review log
// out to CSV and back in.
#include "ProgressWindow.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "ProgressStore.h"
#include "ScriptedDialogs.h"
#include "TextTools.h"

#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

constexpr qint64 Day = 24 * 3600 * 1000LL;

class ProgressWindowTest : public ::testing::Test {
protected:
    ProgressWindowTest() : context_(folder_.Path()) {
        context_.OpenConfigFile();
        context_.OpenLanguageFile(QStringLiteral("en"));
        ProgressOpenResult opened =
            ProgressStore::Open(folder_.File(QStringLiteral("data/progress.sqlite")));
        EXPECT_FALSE(opened.Error) << opened.Error.Detail.toStdString();
        store_ = std::move(opened.Store);
        now_ = LocalDayStartMs(QDateTime::currentMSecsSinceEpoch()) + 12 * 3600 * 1000LL;
    }
    std::unique_ptr<ProgressWindow> Window(ProgressStore* store, const QString& problem = {}) {
        return std::make_unique<ProgressWindow>(
            store, problem, QStringLiteral("HSK 1"), context_, dialogs_, [this] { return now_; },
            nullptr);
    }
    QString Lang(const char* key) const {
        return context_.LangText(QStringLiteral("Progress"), QLatin1String(key));
    }

    TestProgramFolder folder_;
    ProgramContext context_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<ProgressStore> store_;
    qint64 now_ = 0;
};

TEST_F(ProgressWindowTest, ShowsTheFiguresOfTheStore) {
    // 爱 learned a month ago and kept; 白 new today and missed.
    for (int d : {40, 38, 30, 15})
        ASSERT_FALSE(
            store_->Answer(QStringLiteral("HSK 1"), QStringLiteral("爱"), 3, now_ - d * Day).Error);
    ASSERT_FALSE(store_->Answer(QStringLiteral("HSK 1"), QStringLiteral("白"), 1, now_).Error);
    const auto window = Window(store_.get());
    const QString figures = window->findChild<QLabel*>(QStringLiteral("Figures"))->text();
    EXPECT_TRUE(figures.contains(FormatText(Lang("NewToday"), {1}))) << figures.toStdString();
    EXPECT_TRUE(figures.contains(QStringLiteral("100.0"))) << figures.toStdString();
    const auto* learned = window->findChild<QTreeWidget*>(QStringLiteral("Learned"));
    ASSERT_EQ(learned->topLevelItemCount(), 1);
    EXPECT_EQ(learned->topLevelItem(0)->text(0), QStringLiteral("HSK 1"));
    EXPECT_EQ(learned->topLevelItem(0)->text(1), QStringLiteral("1"));
    const QChart* chart = window->findChild<QChartView*>(QStringLiteral("Chart"))->chart();
    ASSERT_EQ(chart->series().size(), 2);
    const auto* reviews = qobject_cast<QLineSeries*>(chart->series()[0]);
    ASSERT_EQ(reviews->count(), 30);
    EXPECT_EQ(reviews->at(29), QPointF(0, 1)) << "today's one answer at day 0";
    EXPECT_EQ(reviews->at(29 - 15).y(), 1) << "the answer 15 days ago";
}

// A shipped list is named as the chooser names it; the store keeps the file name.
TEST_F(ProgressWindowTest, NamesAShippedListByItsLevel) {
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
    const auto window = Window(nullptr, QStringLiteral("the file is damaged"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Figures"))->text(),
              QStringLiteral("the file is damaged"));
    EXPECT_FALSE(window->findChild<QWidget*>(QStringLiteral("ExportBtn"))->isEnabled());
    EXPECT_FALSE(window->findChild<QWidget*>(QStringLiteral("ImportBtn"))->isEnabled());
}

TEST_F(ProgressWindowTest, TheLogGoesOutAndComesBackIntoAnotherStore) {
    ASSERT_FALSE(
        store_->Answer(QStringLiteral("HSK 1"), QStringLiteral("爱"), 3, now_ - Day).Error);
    ASSERT_FALSE(store_->Answer(QStringLiteral("HSK 1"), QStringLiteral("爱"), 4, now_).Error);
    const QString csv = folder_.File(QStringLiteral("log.csv"));
    dialogs_.Files.enqueue(csv);
    Window(store_.get())->ExportClick();
    ASSERT_EQ(dialogs_.Messages.size(), 1);
    EXPECT_EQ(dialogs_.Messages[0].Text, FormatText(Lang("Exported"), {csv}));

    ProgressOpenResult other = ProgressStore::Open(folder_.File(QStringLiteral("other.sqlite")));
    ASSERT_TRUE(other.Store);
    const auto window = Window(other.Store.get());
    int imported = 0;
    QObject::connect(window.get(), &ProgressWindow::ProgressImported, [&] { ++imported; });
    dialogs_.Files.enqueue(csv);
    window->ImportClick();
    EXPECT_EQ(dialogs_.Messages.last().Text, FormatText(Lang("Imported"), {2, 0}));
    EXPECT_EQ(imported, 1);
    EXPECT_EQ(other.Store->ReviewLog().size(), 2u);

    // A bad file adds nothing and names its line.
    folder_.Write(QStringLiteral("bad.csv"), "vocabulary,word,rating,reviewed_at\nHSK 1,爱,9,1\n");
    dialogs_.Files.enqueue(folder_.File(QStringLiteral("bad.csv")));
    window->ImportClick();
    EXPECT_TRUE(dialogs_.Messages.last().Text.contains(QStringLiteral(" 2 ")))
        << dialogs_.Messages.last().Text.toStdString();
    EXPECT_EQ(other.Store->ReviewLog().size(), 2u);
}

} // namespace
