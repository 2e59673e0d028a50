// SPDX-License-Identifier: GPL-3.0-or-later
// ToolsBench: the conversion and translation windows opening an 8 MiB text file (the longest pause
// of its thread), the search window's worker over 500,000 entries in 100 vocabularies (time to the
// last hit, next to `qvl search` on the same folder, and the time from Stop to the end; the
// time per entry of the word search and of the pinyin-or-meaning search), and
// the editor's Import of a 10,000-entry vocabulary (time, and how long the window's thread could
// not answer meanwhile). Runs offscreen; files are made once per run in a temporary
// folder (about 90 MB).
#include "BarHosts.h"
#include "BenchSupport.h"
#include "ConversionWindow.h"
#include "Dialogs.h"
#include "EntryTableModel.h"
#include "PinyinMatch.h"
#include "ProgramContext.h"
#include "SearchRunner.h"
#include "TranslationWindow.h"
#include "VocabularyEditor.h"
#include "VocabularyStore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kKey = u"mibako19970425"_s;
constexpr int kFiles = 100;
constexpr int kEntries = 500000;
constexpr int kImportEntries = 10000;
// Every word holds one of 400 characters, so this one is found about 1,250 times, spread over
// every file.
const QString kSearchText = QString(QChar(0x4E00 + 7));

EntryRow EntryNumber(int i) {
    const QChar a(0x4E00 + i % 400), b(0x4E00 + 400 + (i * 7) % 20000);
    return {QString(), QString(a) + b, u"pīn yīn %1"_s.arg(i % 97),
            u"explanation number %1; a second meaning"_s.arg(i), QString()};
}

// A program folder: data/config.ini with the key, the vocabularies and a copy of qvl.
class Folder {
public:
    static Folder& Get() {
        static Folder folder;
        return folder;
    }
    QString Program() const { return dir_.path() + u'/'; }
    QString Data() const { return dir_.path() + u"/data"_s; }
    QString Import() const { return dir_.path() + u"/import/big.qvl"_s; }

private:
    Folder() {
        QDir().mkpath(Data());
        QDir().mkpath(dir_.path() + u"/import"_s);
        QFile config(Data() + u"/config.ini"_s);
        if (!config.open(QIODevice::WriteOnly) ||
            config.write("[Vocab]\nCipherKey=" + kKey.toUtf8() + '\n') < 0)
            qFatal("cannot write the settings");
        config.close();
        VocabularyStore store(Data(), kKey);
        const int each = kEntries / kFiles;
        for (int f = 0; f < kFiles; ++f) {
            EntryTable rows;
            for (int i = 0; i < each; ++i)
                rows.append(EntryNumber(f * each + i));
            if (!store.SaveEntryTable(Data() + u"/v%1.qvl"_s.arg(f, 3, 10, QLatin1Char('0')), rows)
                     .Ok)
                qFatal("cannot write a vocabulary");
        }
        EntryTable rows;
        for (int i = 0; i < kImportEntries; ++i)
            rows.append(EntryNumber(i));
        if (!store.SaveEntryTable(Import(), rows).Ok)
            qFatal("cannot write the import file");
        if (!QFile::copy(QStringLiteral(QVL_BINARY), Program() + u"qvl"_s))
            qFatal("cannot copy qvl");
        QFile::setPermissions(Program() + u"qvl"_s,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QTemporaryDir dir_{QDir::tempPath() + u"/ToolsBench-XXXXXX"_s};
};

class Bar : public EditorHost, public SearchHost {
public:
    Bar() : store(Folder::Get().Data(), kKey) { store.ListVocabularies(); }
    Voice* SharedVoice() override { return nullptr; }
    void PausePlay() override {}
    void ResumePlay() override {}
    QString VocabularyInPlay() const override { return {}; }
    LoadResult ReloadVocabulary(const QString&) override { return {}; }
    bool RecentTicked() const override { return false; }
    VocabularyStore& Store() override { return store; }
    VocabularyStore store;
};

// Start to Finished: the last hit is in the window's hands.
void SearchToLastHit(benchmark::State& state) {
    Bar bar;
    SearchRunner runner(bar.store, kKey);
    int hits = 0;
    QObject::connect(&runner, &SearchRunner::Hits,
                     [&](const EntryTable&, int total) { hits = total; });
    for (auto _ : state) {
        QEventLoop loop;
        QObject::connect(&runner, &SearchRunner::Finished, &loop, &QEventLoop::quit);
        runner.Start(kSearchText, false);
        loop.exec();
    }
    state.counters["hits"] = hits;
    state.counters["entries"] = kEntries;
}
BENCHMARK(SearchToLastHit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The store's search called directly on this thread: what the worker adds is the difference.
void StoreSearchHere(benchmark::State& state) {
    Bar bar;
    VocabularyStore store(Folder::Get().Data(), kKey);
    store.ListVocabularies();
    qsizetype hits = 0;
    for (auto _ : state) {
        EntryTable table;
        store.SearchWords(kSearchText, false, table);
        hits = table.size();
    }
    state.counters["hits"] = double(hits);
}
BENCHMARK(StoreSearchHere)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The time per entry of each match mode on this thread (ns_per_entry): the word search
// deciphers only a line's first blocks; pinyin or meaning needs the whole line.
void SearchModePerEntry(benchmark::State& state) {
    Bar bar;
    VocabularyStore store(Folder::Get().Data(), kKey);
    store.ListVocabularies();
    const bool pinyinMode = state.range(0) == 1;
    // "yin" is in every pinyin: the most hits a pinyin query can give here.
    // Argument 2: nothing compared, the floor of deciphering and decoding every whole line.
    const bool floor = state.range(1) == 2;
    const QString pinyinText = state.range(1) == 1 ? u"yin"_s : u"xuexi"_s;
    qsizetype hits = 0;
    for (auto _ : state) {
        EntryTable table;
        if (pinyinMode) {
            const PinyinOrMeaningQuery query(pinyinText);
            store.SearchEntries(
                [&query, floor](QStringView pinyin, QStringView explanation) {
                    return !floor && query.Matches(pinyin, explanation);
                },
                table);
        } else {
            store.SearchWords(kSearchText, false, table);
        }
        hits = table.size();
    }
    state.SetLabel(!pinyinMode ? "word"
                   : floor     ? "whole lines, nothing compared"
                               : "pinyin or meaning: " + pinyinText.toStdString());
    state.counters["hits"] = double(hits);
    state.counters["ns_per_entry"] =
        benchmark::Counter(double(kEntries) / 1e9, benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(SearchModePerEntry)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// The command-line search on the same folder, process start included.
void QvlSearch(benchmark::State& state) {
    Folder& folder = Folder::Get();
    int lines = 0;
    for (auto _ : state) {
        QProcess qvl;
        qvl.start(folder.Program() + u"qvl"_s, {u"search"_s, folder.Data(), kSearchText});
        if (!qvl.waitForFinished(120000) || qvl.exitCode() != 0) {
            state.SkipWithError("qvl search failed");
            return;
        }
        lines = int(qvl.readAllStandardOutput().count('\n'));
    }
    state.counters["lines"] = lines;
}
BENCHMARK(QvlSearch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Stop once the first hits are in: the time from Stop to Finished.
void StopToEnd(benchmark::State& state) {
    Bar bar;
    SearchRunner runner(bar.store, kKey);
    for (auto _ : state) {
        QEventLoop loop;
        QElapsedTimer clock;
        bool stopped = false;
        const auto hits = QObject::connect(&runner, &SearchRunner::Hits, [&] {
            if (!stopped) {
                stopped = true;
                clock.start();
                runner.Stop();
            }
        });
        const auto done = QObject::connect(&runner, &SearchRunner::Finished, &loop, [&] {
            state.SetIterationTime(stopped ? clock.nsecsElapsed() / 1e9 : 0);
            loop.quit();
        });
        runner.Start(kSearchText, false);
        loop.exec();
        QObject::disconnect(hits);
        QObject::disconnect(done);
    }
}
BENCHMARK(StopToEnd)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// Import of 10,000 entries into the editor, shown offscreen: the time to ImportDone; how often
// a 10 ms timer of the window's thread fired meanwhile and the longest gap between two of its
// ticks (how long the window could not answer or repaint), and how many different progress
// texts status panel 2 showed.
void EditorImport10000(benchmark::State& state) {
    Bar bar;
    ProgramContext context(Folder::Get().Program());
    context.OpenConfigFile();
    NoDialogs dialogs;
    int ticks = 0, rows = 0, progressTexts = 0;
    qint64 longestGapMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        VocabularyEditor editor(bar, context, dialogs);
        editor.show();
        QApplication::processEvents();
        ticks = 0;
        progressTexts = 0;
        longestGapMs = 0;
        QString lastText = editor.StatusText(2);
        QElapsedTimer sinceTick;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            ++ticks;
            longestGapMs = std::max(longestGapMs, sinceTick.restart());
            if (editor.StatusText(2) != lastText) {
                lastText = editor.StatusText(2);
                ++progressTexts;
            }
        });
        QEventLoop loop;
        QObject::connect(&editor, &VocabularyEditor::ImportDone, &loop, &QEventLoop::quit);
        state.ResumeTiming();
        sinceTick.start();
        tick.start(10);
        editor.ImportFile(Folder::Get().Import());
        loop.exec();
        state.PauseTiming();
        rows = editor.Model().rowCount();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["ticks10ms"] = ticks;
    state.counters["longestGapMs"] = double(longestGapMs);
    state.counters["progressTexts"] = progressTexts;
}
BENCHMARK(EditorImport10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Open of a file just under the limit (8 MiB of Chinese in UTF-8) in the conversion and the
// translation window:
// the time until the text box holds all of it, and the longest gap between two ticks of a 5 ms
// timer of the window's thread meanwhile.
template <class Window> void Open8MiB(benchmark::State& state) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(u"big.txt"_s);
    if (!QFile::exists(path)) {
        QByteArray bytes;
        const QByteArray line = u"汉语学习，每天一点点。Chinese every day.\r\n"_s.toUtf8();
        while (bytes.size() + line.size() <= MaxOpenedTextBytes)
            bytes += line;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            state.SkipWithError("cannot write the file");
    }
    // A bare host and program folder: the window needs no vocabulary for this.
    class Host : public LookupHost {
    public:
        Host() : store(dir.path(), kKey) {}
        Voice* SharedVoice() override { return nullptr; }
        void PausePlay() override {}
        void ResumePlay() override {}
        VocabularyStore& Store() override { return store; }
        VocabularyStore store;
    } bar;
    ProgramContext context(dir.path() + u"/"_s);
    context.OpenConfigFile();
    class OneFile : public Dialogs {
    public:
        explicit OneFile(QString path) : path_(std::move(path)) {}
        void Message(QWidget*, const QString&, const QString&, Icon) override {}
        Answer YesNo(QWidget*, const QString&, const QString&) override { return Answer::No; }
        Answer OkCancel(QWidget*, const QString&, const QString&, Icon) override {
            return Answer::Cancel;
        }
        QString OpenFile(QWidget*, const QString&, const QString&) override { return {}; }
        QString SaveFile(QWidget*, const QString&, const QString&) override { return {}; }
        QColor ChooseColour(QWidget*, const QColor&) override { return {}; }
        EncodedFile OpenEncodedFile(QWidget*, const QString&, const QString&, const QStringList&,
                                    int) override {
            return {path_, 2};
        }

    private:
        QString path_;
    } dialogs(path);
    qint64 longestGapMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Window window(bar, context, dialogs, nullptr);
        window.show();
        QApplication::processEvents();
        longestGapMs = 0;
        QElapsedTimer sinceTick;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout,
                         [&] { longestGapMs = std::max(longestGapMs, sinceTick.restart()); });
        state.ResumeTiming();
        sinceTick.start();
        tick.start(5);
        window.template findChild<QPushButton*>(u"OpenBtn"_s)->click();
        // Filled when the box holds text and its filler has gone.
        auto* source = window.template findChild<QPlainTextEdit*>(u"Memo1"_s);
        while (source->document()->isEmpty() ||
               static_cast<QObject*>(source)->findChild<QObject*>(u"textBoxFiller"_s))
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        state.counters["characters"] = double(source->document()->characterCount());
        longestGapMs = std::max(longestGapMs, sinceTick.elapsed());
    }
    state.counters["longestGapMs"] = double(longestGapMs);
}
BENCHMARK(Open8MiB<ConversionWindow>)
    ->Name("ConvOpen8MiB")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(Open8MiB<TranslationWindow>)
    ->Name("TransOpen8MiB")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
