// VocabBench: load, search and save of a 100,000-entry vocabulary against a read-and-decode
// baseline, and the first pinyin lookup (dictionary load).
#include "DictDB.h"
#include "Pinyin.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kEntries = 100000;
const QString kKey = QStringLiteral("mibako19970425");

struct Fixture {
    QTemporaryDir dir;
    EntryTable table;
    QString Folder() const { return dir.path(); }
    QString File() const { return dir.path() + QStringLiteral("/bench.qvl"); }

    Fixture() {
        // Words of two characters, pinyin and an explanation of bar length, as shipped.
        table.reserve(kEntries);
        for (int i = 0; i < kEntries; ++i) {
            const QChar a(0x4E00 + i % 20000), b(0x4E00 + (i * 7) % 20000);
            table.append(
                {QString::number(i + 1), QString(a) + b, QStringLiteral("pīn yīn %1").arg(i % 97),
                 QStringLiteral("explanation number %1; a second meaning").arg(i), QString()});
        }
        TDictDB store(Folder(), kKey);
        store.SaveEntryTable(File(), table);
    }
};

Fixture& Data() {
    static Fixture fixture;
    return fixture;
}

int HexValue(char16_t c) {
    return c <= u'9' ? c - u'0' : (c | 0x20) - u'a' + 10;
}

// The unavoidable work: read the bytes, decode UTF-16, split lines, turn hex pairs into bytes.
void BM_BaselineReadDecode(benchmark::State& state) {
    for (auto _ : state) {
        QFile file(Data().File());
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        const QString text = QString::fromUtf16(
            reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
        qint64 sum = 0;
        int lines = 0;
        QByteArray decoded;
        for (QStringView line : QStringView(text).split(u"\r\n", Qt::SkipEmptyParts)) {
            decoded.resize(line.size() / 2);
            for (qsizetype i = 0; i + 1 < line.size(); i += 2)
                decoded[i / 2] = static_cast<char>(HexValue(line[i].unicode()) * 16 +
                                                   HexValue(line[i + 1].unicode()));
            sum += decoded.back();
            ++lines;
        }
        benchmark::DoNotOptimize(sum);
        if (lines != kEntries)
            state.SkipWithError("wrong line count");
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_LoadWordLists(benchmark::State& state) {
    TDictDB store(Data().Folder(), kKey);
    for (auto _ : state) {
        QStringList words, pinyins, explanations;
        store.LoadWordLists(QStringLiteral("bench"), words, pinyins, explanations);
        if (words.size() != kEntries)
            state.SkipWithError("wrong entry count");
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_SearchWords(benchmark::State& state) {
    TDictDB store(Data().Folder(), kKey);
    for (auto _ : state) {
        EntryTable hits;
        store.SearchWords(QString(QChar(0x4E01)), false, hits);
        benchmark::DoNotOptimize(hits.size());
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_SaveEntryTable(benchmark::State& state) {
    TDictDB store(Data().Folder(), kKey);
    const QString path = Data().Folder() + QStringLiteral("/saved.qvl");
    for (auto _ : state)
        store.SaveEntryTable(path, Data().table);
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_PinyinFirstCall(benchmark::State& state) {
    const QString path = QStringLiteral(LINGTIDE_STAGE_DIR "/dict/cedict_ts.u8");
    if (!QFile::exists(path)) {
        state.SkipWithError("build the stage target first (dict/cedict_ts.u8)");
        return;
    }
    for (auto _ : state) {
        PinyinDictionary dictionary(path);
        benchmark::DoNotOptimize(dictionary.PinyinOf(QStringLiteral("银行")));
    }
}

BENCHMARK(BM_BaselineReadDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWordLists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveEntryTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PinyinFirstCall)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Data();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
