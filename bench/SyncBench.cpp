// SPDX-License-Identifier: GPL-3.0-or-later
// SyncBench: what keeping the progress in step through a folder costs: an answer with its line
// appended to the device file, next to the same answer without sync; merging 10,000 new
// answers from another device, next to only reading and parsing their lines; and the size of a
// device file after ten years of 50 answers a day.
#include "ProgressStore.h"
#include "ProgressSync.h"
#include "ProgressSyncFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kDay = FsrsScheduler::DayMs;
constexpr qint64 kStart = 1'704'067'200'000; // 2024-01-01 00:00 UTC

QString WordNumber(int i) {
    return QString(QChar(0x4E00 + i % 20000)) + QChar(0x4E00 + (i * 7 + i / 20000) % 20000);
}

// Answers as a learner gives them: `perDay` a day over words of a 5,000-word vocabulary.
std::vector<ReviewEntry> History(const QString& vocabulary, int days, int perDay) {
    std::mt19937 random(11);
    std::vector<ReviewEntry> entries;
    for (int day = 0; day < days; ++day) {
        for (int i = 0; i < perDay; ++i) {
            entries.push_back({vocabulary, WordNumber(static_cast<int>(random() % 5000)),
                               1 + static_cast<int>(random() % 4),
                               kStart + day * kDay + i * 60'000 + static_cast<qint64>(day % 7)});
        }
    }
    return entries;
}

void BM_Answer(benchmark::State& state) {
    const bool sync = state.range(0) != 0;
    QTemporaryDir dir;
    auto store = std::move(ProgressStore::Open(dir.filePath(u"progress.sqlite"_s)).Store);
    std::unique_ptr<ProgressSync> keeper;
    if (sync) {
        QDir().mkpath(dir.filePath(u"sync"_s));
        keeper = std::make_unique<ProgressSync>(*store, dir.filePath(u"sync"_s), u"benchdevice1"_s,
                                                [] { return kStart; });
        keeper->Start();
    }
    qint64 at = kStart;
    int i = 0;
    for (auto _ : state) {
        const AnswerResult result =
            store->Answer(u"LingtideLevel3"_s, WordNumber(i++ % 5000), 3, at += 1000);
        benchmark::DoNotOptimize(result);
    }
    if (keeper && keeper->Status().Now != SyncStatus::State::Ok)
        state.SkipWithError("the sync failed");
    state.SetLabel(sync ? "with its line appended" : "without sync");
}
BENCHMARK(BM_Answer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The file of another device with 10,000 answers new to this one (200 days of 50).
struct MergeFixture {
    QTemporaryDir dir;
    QString folder = dir.filePath(u"sync"_s);
    QByteArray file;
    MergeFixture() {
        file = SyncFile::Header();
        for (const ReviewEntry& e : History(u"LingtideLevel3"_s, 200, 50))
            file += SyncFile::LineOf(e, u"otherdevice1"_s);
        QDir().mkpath(folder + u"/lingtide-progress"_s);
        QFile out(folder + u"/lingtide-progress/otherdevice1.csv"_s);
        out.open(QIODevice::WriteOnly);
        out.write(file);
    }
    static MergeFixture& Get() {
        static MergeFixture fixture;
        return fixture;
    }
};

void BM_Merge10000(benchmark::State& state) {
    MergeFixture& f = MergeFixture::Get();
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto store =
            std::move(ProgressStore::Open(f.dir.filePath(u"reader%1.sqlite"_s.arg(run++))).Store);
        ProgressSync sync(*store, f.folder, u"benchreader1"_s, [] { return kStart; });
        state.ResumeTiming();
        sync.Start(); // reads the folder
        if (store->ReviewLog().size() != 10000)
            state.SkipWithError("not every answer was merged");
    }
    state.SetLabel("10,000 answers joined and replayed");
}
BENCHMARK(BM_Merge10000)->Unit(benchmark::kMillisecond);

// The baseline: only reading and parsing the same lines.
void BM_ParseOnly10000(benchmark::State& state) {
    MergeFixture& f = MergeFixture::Get();
    for (auto _ : state) {
        const SyncFile::LinesRead read =
            SyncFile::ReadLines(QByteArrayView(f.file).sliced(SyncFile::Header().size()));
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ParseOnly10000)->Unit(benchmark::kMillisecond);

// Ten years of 50 answers a day written as turning sync on writes them: the whole log at once.
void BM_TenYearsFile(benchmark::State& state) {
    const QString vocabulary = state.range(0) ? u"HSK 3.0 Level 7-9"_s : u"LingtideLevel3"_s;
    double mb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto store = std::move(ProgressStore::Open(dir.filePath(u"progress.sqlite"_s)).Store);
        store->AddReviews(History(vocabulary, 3650, 50));
        QDir().mkpath(dir.filePath(u"sync"_s));
        ProgressSync sync(*store, dir.filePath(u"sync"_s), SyncFile::NewDeviceId(),
                          [] { return kStart; });
        state.ResumeTiming();
        sync.Start();
        mb = static_cast<double>(QFileInfo(sync.OwnFile()).size()) / (1024.0 * 1024.0);
    }
    state.counters["MB"] = mb;
    state.SetLabel(vocabulary.toStdString());
}
BENCHMARK(BM_TenYearsFile)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
