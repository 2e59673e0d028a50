// SPDX-License-Identifier: GPL-3.0-or-later
// WordListBench: opening the word list on the largest shipped vocabulary (5,630 words): the
// window built, its rows filled, shown and painted once. Runs offscreen.
#include "ProgramContext.h"
#include "VocabularyStore.h"
#include "WordListWindow.h"

#include <QApplication>
#include <QListView>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// The host the window asks for its words. The three lists are filled once before timing and handed
// out by reference, so a Bar has to outlive each window built on it.
class Bar : public WordListHost {
public:
    const QStringList& WordsInPlay() const override { return words; }
    const QStringList& ExplanationsInPlay() const override { return explanations; }
    const QStringList& PinyinsInPlay() const override { return pinyins; }
    QString VocabularyInPlay() const override { return name; }
    int ShownIndex() const override { return 2815; } // the middle word, marked and in view
    void JumpTo(int) override {}

    QString name = u"HSK 3.0 Levels 7 to 9"_s;
    QStringList words, pinyins, explanations;
};

void OpenWordList(benchmark::State& state) {
    const QString stage = QStringLiteral(LINGTIDE_STAGE_DIR);
    Bar bar;
    VocabularyStore store(stage + u"/data"_s, u"mibako19970425"_s);
    // The exact count keeps results comparable between runs, and keeps ShownIndex within the
    // lists: 2815 is half of 5630.
    if (!store.LoadWordLists(bar.name, bar.words, bar.pinyins, bar.explanations).Ok() ||
        bar.words.size() != 5630) {
        state.SkipWithError("the staged vocabulary \"HSK 3.0 Levels 7 to 9\" is missing");
        return;
    }
    ProgramContext context(stage + u'/');
    // Loading stays outside the loop, so the time covers building, filling, showing, painting and
    // also destroying one window.
    for (auto _ : state) {
        WordListWindow list(bar, context, nullptr);
        list.Fill();
        list.show();
        auto* rows = list.findChild<QListView*>(QStringLiteral("ListBox1"));
        // repaint() paints at once, where update() would only queue a request; processEvents()
        // then delivers what show() and Fill() may have posted.
        rows->repaint();
        QApplication::processEvents();
        benchmark::DoNotOptimize(rows->model()->rowCount());
    }
}
BENCHMARK(OpenWordList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, whose constructor chooses the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
