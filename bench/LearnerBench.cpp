// SPDX-License-Identifier: GPL-3.0-or-later
// LearnerBench: the lookup's learner pane: a character's stroke panel ready (its entry read,
// decoded and drawn at 256 px), the memory the stroke data holds after 100 characters, and the
// example sentences of a word from an index built once; each beside a baseline that only reads
// the same bytes.
#include "BenchSupport.h"
#include "Sentences.h"
#include "StrokeData.h"
#include "StrokeDrawing.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <benchmark/benchmark.h>

namespace {

const QString Stage = QStringLiteral(LINGTIDE_STAGE_DIR "/");

// Characters from all over the file, so that each lookup reads another block.
QStringList Characters() {
    return QString::fromUtf8("学习银行电脑我们你好是的不了人在有这中大来上国个到说们为子和"
                             "地出道也时年得就那要下以生会自着去之过家十用发天如然作方成者"
                             "多日都三小军二无同么经法当起与好看学进种将还分此心前面又定见"
                             "只主没公从饕餮龘鬱齉")
        .split(QString(), Qt::SkipEmptyParts);
}

void StrokePanelReady(benchmark::State& state) {
    const StrokeData data(StrokeData::PathIn(Stage));
    const QStringList chars = Characters();
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    qsizetype i = 0;
    for (auto _ : state) {
        const std::optional<CharacterStrokes> strokes = data.Of(chars[i++ % chars.size()]);
        image.fill(Qt::white);
        if (strokes) {
            QPainter painter(&image);
            PaintStrokes(painter, *strokes, QRectF(0, 0, 256, 256), {strokes->Count(), 0});
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(StrokePanelReady)->Unit(benchmark::kMillisecond);

// Baseline: one block of the file (32 characters) read and unpacked, without decoding.
void StrokeBlockReadOnly(benchmark::State& state) {
    QFile file(StrokeData::PathIn(Stage));
    file.open(QIODevice::ReadOnly);
    const QByteArray head = file.read(16);
    const quint32 count = qFromLittleEndian<quint32>(head.constData() + 8);
    const quint32 blocks = (count + 31) / 32;
    file.seek(16 + 4 * qint64(count));
    const QByteArray table = file.read(4 * (qint64(blocks) + 1));
    quint32 block = 0;
    for (auto _ : state) {
        const quint32 from = qFromLittleEndian<quint32>(table.constData() + 4 * block);
        const quint32 to = qFromLittleEndian<quint32>(table.constData() + 4 * (block + 1));
        file.seek(from);
        benchmark::DoNotOptimize(qUncompress(file.read(to - from)).size());
        block = (block + 37) % blocks;
    }
}
BENCHMARK(StrokeBlockReadOnly)->Unit(benchmark::kMillisecond);

// The resident memory the stroke data adds: its table, and the last character's strokes,
// after 100 lookups of different characters.
void StrokeMemoryAfter100(benchmark::State& state) {
    const QStringList chars = Characters();
    for (auto _ : state) {
        const long before = ResidentKb();
        auto data = std::make_unique<StrokeData>(StrokeData::PathIn(Stage));
        std::optional<CharacterStrokes> last;
        for (int i = 0; i < 100; ++i)
            last = data->Of(chars[i % chars.size()]);
        state.counters["resident_kb_added"] = double(ResidentKb() - before);
        benchmark::DoNotOptimize(last);
    }
}
BENCHMARK(StrokeMemoryAfter100)->Iterations(1)->Unit(benchmark::kMillisecond);

const QStringList& Words() {
    static const QStringList words =
        QString::fromUtf8(
            "银行 学习 电脑 我们 工作 时间 问题 喜欢 朋友 是不 的 了 中国 老师 学生 吃饭 "
            "天气 医院 飞机 饕餮")
            .split(u' ');
    return words;
}

void SentencesForAWord(benchmark::State& state) {
    SentenceIndex index(SentenceIndex::PathIn(Stage));
    index.IsAvailable(); // the index is built once, before the measure
    qsizetype i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(index.For(Words()[i++ % Words().size()]).size());
}
BENCHMARK(SentencesForAWord)->Unit(benchmark::kMillisecond);

// Baseline: five lines read from the file at spread offsets.
void SentenceLinesReadOnly(benchmark::State& state) {
    QFile file(SentenceIndex::PathIn(Stage));
    file.open(QIODevice::ReadOnly);
    const qint64 size = file.size();
    qint64 at = 1000;
    for (auto _ : state) {
        for (int n = 0; n < 5; ++n) {
            file.seek(at);
            file.readLine();
            benchmark::DoNotOptimize(file.readLine().size());
            at = (at + 700001) % (size - 1000);
        }
    }
}
BENCHMARK(SentenceLinesReadOnly)->Unit(benchmark::kMillisecond);

// The index itself, made at the first lookup of a run, and the resident memory the first one
// added (later ones reuse what the one before freed).
void SentenceIndexBuilt(benchmark::State& state) {
    bool first = true;
    for (auto _ : state) {
        const long before = ResidentKb();
        SentenceIndex index(SentenceIndex::PathIn(Stage));
        benchmark::DoNotOptimize(index.IsAvailable());
        if (first)
            state.counters["resident_kb_added"] = double(ResidentKb() - before);
        first = false;
    }
}
BENCHMARK(SentenceIndexBuilt)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
