// SPDX-License-Identifier: GPL-3.0-or-later
// ImportBench: a word list of 1,000,000 lines imported through the editor and its preview:
// the time to the rows in the table, the longest pause of the window's thread (a 10 ms timer
// counts the gaps), and the peak memory the import added, next to the file's size. Runs
// offscreen; the file (about 45 MB) is made once in a temporary folder.
#include "BarHosts.h"
#include "BenchSupport.h"
#include "Dialogs.h"
#include "EntryTableModel.h"
#include "ImportPreview.h"
#include "ProgramContext.h"
#include "VocabularyEditor.h"
#include "VocabularyStore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
constexpr int kLines = 1000000;

// Peak resident memory of the process so far, in bytes (VmHWM).
qint64 PeakResident() {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

qint64 Resident() {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

// Starts a new peak from the present resident size.
void ResetPeak() {
    QFile refs(u"/proc/self/clear_refs"_s);
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

class Folder {
public:
    static Folder& Get() {
        static Folder folder;
        return folder;
    }
    QString Program() const { return dir_.path() + u'/'; }
    QString Data() const { return dir_.path() + u"/data"_s; }
    QString List() const { return dir_.path() + u"/words.tsv"_s; }

private:
    Folder() {
        QDir().mkpath(Data());
        QFile file(List());
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the word list");
        // A flashcard export: header lines, then word, numbered pinyin and a meaning.
        QByteArray chunk = "#separator:tab\n#html:true\n";
        for (int i = 0; i < kLines; ++i) {
            const QChar a(0x4E00 + i % 400), b(0x4E00 + 400 + (i * 7) % 20000);
            chunk += (QString(a) + b).toUtf8() + "\tyin2hang2\tmeaning number " +
                     QByteArray::number(i) + "; a second\n";
            if (chunk.size() > (1 << 20)) {
                file.write(chunk);
                chunk.clear();
            }
        }
        file.write(chunk);
    }
    QTemporaryDir dir_;
};

class Bar : public EditorHost {
public:
    Bar() : store(Folder::Get().Data(), QString()) {}
    Voice* SharedVoice() override { return nullptr; }
    void PausePlay() override {}
    void ResumePlay() override {}
    QString VocabularyInPlay() const override { return {}; }
    LoadResult ReloadVocabulary(const QString&) override { return {}; }
    bool RecentTicked() const override { return false; }
    VocabularyStore& Store() override { return store; }
    VocabularyStore store;
};

void WordListImport1M(benchmark::State& state) {
    const qint64 fileBytes = QFileInfo(Folder::Get().List()).size();
    Bar bar;
    ProgramContext context(Folder::Get().Program());
    NoDialogs dialogs;
    int rows = 0;
    qint64 longestGapMs = 0, peakAdded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* editor = new VocabularyEditor(bar, context, dialogs);
        editor->show();
        QApplication::processEvents();
        longestGapMs = 0;
        QElapsedTimer sinceTick;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longestGapMs = std::max(longestGapMs, sinceTick.restart());
            // Add is pressed as soon as the preview shows the sample.
            for (ImportPreview* preview : editor->findChildren<ImportPreview*>()) {
                if (preview->isVisible() && !editor->Importing())
                    preview->AddClick();
            }
        });
        QEventLoop loop;
        QObject::connect(editor, &VocabularyEditor::ImportDone, &loop, &QEventLoop::quit);
        const qint64 before = Resident();
        ResetPeak();
        state.ResumeTiming();
        sinceTick.start();
        tick.start(10);
        editor->ImportFile(Folder::Get().List());
        loop.exec();
        tick.stop();
        state.PauseTiming();
        rows = editor->Model().rowCount();
        peakAdded = PeakResident() - before;
        delete editor;
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["longestGapMs"] = double(longestGapMs);
    state.counters["fileMB"] = double(fileBytes) / (1 << 20);
    state.counters["peakAddedMB"] = double(peakAdded) / (1 << 20);
    state.counters["peakPerFileSize"] = double(peakAdded) / double(fileBytes);
}
BENCHMARK(WordListImport1M)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Folder::Get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
