// SPDX-License-Identifier: GPL-3.0-or-later
// LookupSteadyBench: 10,000 offline lookups over the staged CC-CEDICT, different words in turn,
// first through the lookup logic alone (in English, then with CFDICT's French senses first), then
// through the lookup window (offscreen, its Lookup button), and what they do to memory: resident
// size and the heap in use after the first 1,000 and after all of them, also once the allocator has
// given its free memory back (malloc_trim), which tells a leak from allocator growth.
#include "BarHosts.h"
#include "BenchSupport.h"
#include "CedictDictionary.h"
#include "CedictOffline.h"
#include "Dialogs.h"
#include "DictionaryLookup.h"
#include "LookupWindow.h"
#include "ProgramContext.h"
#include "VocabularyStore.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <malloc.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kLookups = 10000;
constexpr int kWarmUp = 1000;

long HeapInUseKb() {
    return static_cast<long>(mallinfo2().uordblks / 1024);
}

// Simplified headwords of the dictionary file, every seventh entry, as words to look up.
QStringList Words(const QString& path) {
    QStringList words;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return words;
    int n = 0;
    while (!file.atEnd() && words.size() < kLookups) {
        const QByteArray line = file.readLine();
        if (line.startsWith('#') || ++n % 7 != 0)
            continue;
        const qsizetype first = line.indexOf(' ');
        const qsizetype second = line.indexOf(' ', first + 1);
        if (first > 0 && second > first)
            words << QString::fromUtf8(line.mid(first + 1, second - first - 1));
    }
    return words;
}

// Memory after the warm-up and at the end of a run of lookups.
struct Growth {
    long rssWarm = 0, rssEnd = 0, heapWarm = 0, heapEnd = 0, trimmedWarm = 0, trimmedEnd = 0;

    void Warm() {
        rssWarm = ResidentKb();
        heapWarm = HeapInUseKb();
        malloc_trim(0);
        trimmedWarm = ResidentKb();
    }
    void End() {
        rssEnd = ResidentKb();
        heapEnd = HeapInUseKb();
        malloc_trim(0);
        trimmedEnd = ResidentKb();
    }
    void Report(benchmark::State& state) const {
        state.counters["rssAfter1000Kb"] = double(rssWarm);
        state.counters["rssGrowthKb"] = double(rssEnd - rssWarm);
        state.counters["heapGrowthKb"] = double(heapEnd - heapWarm);
        state.counters["trimmedRssGrowthKb"] = double(trimmedEnd - trimmedWarm);
    }
};

QString DictionaryPath() {
    return QStringLiteral(LINGTIDE_STAGE_DIR) + u"/dict/cedict_ts.u8"_s;
}

QString FrenchDictionaryPath() {
    return QStringLiteral(LINGTIDE_STAGE_DIR) + u"/dict/cfdict.u8"_s;
}

// With argument 1, as the French interface looks up: CFDICT's senses first.
void OfflineLookups10000(benchmark::State& state) {
    const bool french = state.range(0) == 1;
    const QStringList words = Words(DictionaryPath());
    CedictOffline offline(CedictDictionary::Shared(DictionaryPath()),
                          french ? CedictDictionary::Shared(FrenchDictionaryPath()) : nullptr,
                          french ? u"fr"_s : QString());
    if (!offline.IsAvailable() || words.size() < kLookups) {
        state.SkipWithError("the staged dictionary is missing");
        return;
    }
    DictionaryLookup lookup(LookupSites(), french ? u"fr"_s : u"en"_s, {}, nullptr, &offline);
    Growth growth;
    qint64 definitions = 0;
    for (auto _ : state) {
        for (int i = 0; i < kLookups; ++i) {
            const LookupResult result = lookup.Lookup(words[i], LookupSource::Offline);
            definitions += result.Definition.isEmpty() ? 0 : 1;
            if (i + 1 == kWarmUp)
                growth.Warm();
        }
        growth.End();
    }
    state.counters["definitions"] = double(definitions);
    growth.Report(state);
}
BENCHMARK(OfflineLookups10000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// What the French dictionary costs the first French lookup: mapping and indexing CFDICT.
void FrenchDictionaryLoad(benchmark::State& state) {
    for (auto _ : state) {
        CedictDictionary dictionary(FrenchDictionaryPath());
        if (!dictionary.IsAvailable()) {
            state.SkipWithError("the staged CFDICT is missing");
            return;
        }
        state.counters["textKb"] = double(dictionary.TextBytes() / 1024);
        state.counters["indexKb"] = double(dictionary.IndexBytes() / 1024);
    }
}
BENCHMARK(FrenchDictionaryLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same through the window: word typed, Lookup pressed, the answer shown. With argument 1
// one word is looked up again and again: growth that is left then is not that of caches
// filling with new characters (glyphs, text layouts).
void WindowLookups10000(benchmark::State& state) {
    QStringList words = Words(DictionaryPath());
    if (state.range(0) == 1 && !words.isEmpty())
        words = QStringList(kLookups, words[kLookups / 2]);
    class Host : public LookupHost {
    public:
        Host()
            : store(QStringLiteral(LINGTIDE_STAGE_DIR) + u"/data"_s, u"mibako19970425"_s,
                    DictionaryPath()) {}
        Voice* SharedVoice() override { return nullptr; }
        void PausePlay() override {}
        void ResumePlay() override {}
        VocabularyStore& Store() override { return store; }
        VocabularyStore store;
    } host;
    NoDialogs dialogs;
    ProgramContext context(QStringLiteral(LINGTIDE_STAGE_DIR) + u'/');
    context.OpenConfigFile();
    context.OpenLanguageFile(u"en"_s);
    LookupWindow window(host, context, dialogs, nullptr, nullptr);
    window.show();
    auto* sources = window.findChild<QComboBox*>(u"DictComboBox"_s);
    auto* wordEdit = window.findChild<QLineEdit*>(u"WordEdit"_s);
    auto* lookupBtn = window.findChild<QPushButton*>(u"LookupBtn"_s);
    const int offline = sources->findText(OfflineSourceName());
    if (offline < 0 || words.size() < kLookups) {
        state.SkipWithError("the offline source is not offered");
        return;
    }
    sources->setCurrentIndex(offline);
    Growth growth;
    for (auto _ : state) {
        for (int i = 0; i < kLookups; ++i) {
            wordEdit->setText(words[i]);
            lookupBtn->click();
            QApplication::processEvents();
            if (i + 1 == kWarmUp)
                growth.Warm();
        }
        growth.End();
    }
    growth.Report(state);
}
BENCHMARK(WindowLookups10000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
