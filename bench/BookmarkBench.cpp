// SPDX-License-Identifier: GPL-3.0-or-later
// BookmarkBench: Bookmark > Add on a bookmark file of 100,000 lines, and reading all its lines
// as the Bookmark menu does when it is opened (time, and the memory the lines hold).
#include "BenchSupport.h"
#include "Bookmarks.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int kLines = 100000;

QString MakeFile(const QTemporaryDir& dir) {
    const QString path = dir.filePath(u"lingtide.bm"_s);
    QByteArray bytes("\xEF\xBB\xBF");
    for (int i = 1; i <= kLines; ++i)
        bytes += "LingtideLevel1/" + QByteArray::number(i % 150 + 1) + "-150\r\n";
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

void AddTo100000(benchmark::State& state) {
    QTemporaryDir dir;
    BookmarkFile file(MakeFile(dir));
    QString error;
    for (auto _ : state) {
        if (!file.Append(u"LingtideLevel1/25-150"_s, &error))
            state.SkipWithError(error.toUtf8().constData());
    }
}
BENCHMARK(AddTo100000)->Unit(benchmark::kMicrosecond);

void ReadAll100000(benchmark::State& state) {
    QTemporaryDir dir;
    BookmarkFile file(MakeFile(dir));
    long heldKb = 0;
    for (auto _ : state) {
        const long before = ResidentKb();
        const QStringList lines = file.Lines();
        heldKb = ResidentKb() - before;
        benchmark::DoNotOptimize(lines.size());
    }
    state.counters["heldKb"] = double(heldKb);
}
BENCHMARK(ReadAll100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
