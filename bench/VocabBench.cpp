// SPDX-License-Identifier: GPL-3.0-or-later
// VocabBench: loads, range loads, search and save of large vocabularies, each next to the
// floors of the same files (reading their bytes once; counting their lines with memchr over a
// mapping) as ratios, their peak memory, and the first pinyin lookup next to the floor of
// reading the dictionary into one hash.
//
// Figures from one run (15 cores shared with other builds; files in the page cache), CPU time:
//   search over 500 000 entries (614 MB): 56 ms, 1.40x `wc -l` (40 ms), 2.9x the memchr
//     floor; its line reading alone 30 ms, 0.71x `wc -l`; before the mapping 208 ms
//   load of 1 000 000 entries (1.2 GB): 764 ms (916 ms before), 9.2x `wc -l`: every line
//     is deciphered, and decoding its hex and base64 is half the time
//   first pinyin call 7.4 ms, first offline lookup 20.7 ms, later lookups 0.040 ms (0.30 ms
//     when they scanned every entry); the dictionary's resident set 14.5 MB with the pinyin,
//     1.6 MB more with the lookup's character index (16.6 MB and 0.02 MB before)
//   peak of a search 4.3 MB, of a ten-entry range 2.2 MB: the mapped pages not yet given back
//
// Peak memory is measured in a child process (VocabBench --peak ...), so that one benchmark's
// memory does not hide another's. Files are made once per run in a temporary folder
// (about 1.9 GB when every benchmark runs).
#include "CedictDictionary.h"
#include "CedictOffline.h"
#include "DictionaryLookup.h"
#include "OfflineSource.h"
#include "Pinyin.h"
#include "VocabularyLineReader.h"
#include "VocabularyStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <sys/resource.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kKey = u"mibako19970425"_s;
constexpr int kSearchFiles = 10;
constexpr int kSearchEntries = 500000;

// Words of two characters, pinyin and an explanation of bar length, as shipped.
EntryRow EntryNumber(int i) {
    const QChar a(0x4E00 + i % 20000), b(0x4E00 + (i * 7) % 20000);
    return {QString::number(i + 1), QString(a) + b, u"pīn yīn %1"_s.arg(i % 97),
            u"explanation number %1; a second meaning"_s.arg(i), QString()};
}

// Writes `count` entries starting at entry `from`, a slice at a time to keep memory low.
void WriteVocabulary(const QString& path, int from, int count) {
    VocabularyStore store(QFileInfo(path).path(), kKey);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    constexpr int kSlice = 10000;
    for (int done = 0; done < count; done += kSlice) {
        EntryTable rows;
        for (int i = done; i < std::min(count, done + kSlice); ++i)
            rows.append(EntryNumber(from + i));
        const QByteArray bytes = store.FileBytes(rows);
        file.write(done == 0 ? bytes : bytes.mid(2)); // one byte-order mark
    }
}

// One folder per data set, made when a benchmark first needs it.
class Files {
public:
    static Files& Get() {
        static Files files;
        return files;
    }
    // data/v.qvl with `entries` entries.
    QString Single(int entries) {
        const QString folder = dir_.path() + u"/single%1"_s.arg(entries);
        if (!QFileInfo::exists(folder)) {
            QDir().mkpath(folder);
            WriteVocabulary(folder + u"/v.qvl"_s, 0, entries);
        }
        return folder;
    }
    // kSearchFiles vocabularies sharing kSearchEntries entries.
    QString Search() {
        const QString folder = dir_.path() + u"/search"_s;
        if (!QFileInfo::exists(folder)) {
            QDir().mkpath(folder);
            const int each = kSearchEntries / kSearchFiles;
            for (int f = 0; f < kSearchFiles; ++f)
                WriteVocabulary(folder + u"/v%1.qvl"_s.arg(f), f * each, each);
        }
        return folder;
    }
    QString Path() const { return dir_.path(); }

private:
    QTemporaryDir dir_{QDir::tempPath() + u"/VocabBench-XXXXXX"_s};
};

qint64 FolderBytes(const QString& folder) {
    qint64 total = 0;
    for (const QFileInfo& info : QDir(folder).entryInfoList({u"*.qvl"_s}, QDir::Files))
        total += info.size();
    return total;
}

int HexValue(char16_t c) {
    return c <= u'9' ? c - u'0' : (c | 0x20) - u'a' + 10;
}

// The unavoidable work: read the bytes, decode UTF-16, split lines, turn hex pairs into bytes.
int ReadAndDecode(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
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
    return lines;
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

QStringList QvlFiles(const QString& folder) {
    QStringList paths;
    for (const QFileInfo& info : QDir(folder).entryInfoList({u"*.qvl"_s}, QDir::Files))
        paths.append(info.filePath());
    return paths;
}

// Floor one: every byte read once into a buffer, as `cat` or `wc -c` over a pipe would.
qint64 ReadBytesOnce(const QStringList& paths) {
    std::vector<char> buffer(256 * 1024);
    qint64 total = 0;
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return -1;
        for (qint64 got; (got = file.read(buffer.data(), qint64(buffer.size()))) > 0;)
            total += got;
    }
    benchmark::DoNotOptimize(buffer.data());
    return total;
}

// Floor two: the line feeds counted with memchr over a mapping of each file, as `wc -l` does
// over what it reads.
qint64 CountLinesMapped(const QStringList& paths) {
    qint64 lines = 0;
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
            return -1;
        const char* p = reinterpret_cast<const char*>(file.map(0, file.size()));
        if (!p)
            return -1;
        const char* const end = p + file.size();
        while ((p = static_cast<const char*>(memchr(p, '\n', static_cast<size_t>(end - p))))) {
            ++lines;
            ++p;
        }
    }
    return lines;
}

// The CPU seconds (user and system) that `wc -l` spends on the files, as a user would compare;
// 0 when it cannot run.
double WcLinesSeconds(const QStringList& paths) {
    rusage before{}, after{};
    getrusage(RUSAGE_CHILDREN, &before);
    QProcess wc;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"LC_ALL"_s, u"C"_s);
    wc.setProcessEnvironment(environment);
    wc.start(u"wc"_s, QStringList{u"-l"_s} + paths);
    if (!wc.waitForFinished(-1) || wc.exitCode() != 0)
        return 0;
    getrusage(RUSAGE_CHILDREN, &after);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(after.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_utime) -
           seconds(before.ru_stime);
}

// The CPU seconds of each floor over a set of files, the best of five runs, measured once.
struct Floors {
    double readBytes = 0;
    double countLines = 0;
    double wcLines = 0;
};

const Floors& FloorsOf(const QStringList& paths) {
    static std::map<QString, Floors> known;
    const QString key = paths.join(u'|');
    auto it = known.find(key);
    if (it != known.end())
        return it->second;
    Floors floors{1e9, 1e9, 1e9};
    for (int i = 0; i < 5; ++i) {
        floors.wcLines = std::min(floors.wcLines, WcLinesSeconds(paths));
        double start = CpuSeconds();
        benchmark::DoNotOptimize(ReadBytesOnce(paths));
        floors.readBytes = std::min(floors.readBytes, CpuSeconds() - start);
        start = CpuSeconds();
        benchmark::DoNotOptimize(CountLinesMapped(paths));
        floors.countLines = std::min(floors.countLines, CpuSeconds() - start);
    }
    return known.emplace(key, floors).first->second;
}

// Runs one operation per iteration and reports its CPU time over each floor's.
template <typename Operation>
void AgainstFloors(benchmark::State& state, const QStringList& paths, Operation&& operation) {
    const Floors& floors = FloorsOf(paths);
    double cpu = 0;
    for (auto _ : state) {
        const double start = CpuSeconds();
        if (!operation()) {
            state.SkipWithError("wrong result");
            return;
        }
        cpu += CpuSeconds() - start;
    }
    const double each = cpu / static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = each * 1e3;
    state.counters["x_read_bytes"] = each / floors.readBytes;
    state.counters["x_count_lines"] = each / floors.countLines;
    if (floors.wcLines > 0)
        state.counters["x_wc_l"] = each / floors.wcLines;
}

void BM_FloorReadBytes(benchmark::State& state) {
    const QStringList paths =
        state.range(0) == 0 ? QvlFiles(Files::Get().Search())
                            : QStringList{Files::Get().Single(int(state.range(0))) + u"/v.qvl"_s};
    qint64 bytes = 0;
    for (auto _ : state)
        bytes = ReadBytesOnce(paths);
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_FloorCountLines(benchmark::State& state) {
    const QStringList paths =
        state.range(0) == 0 ? QvlFiles(Files::Get().Search())
                            : QStringList{Files::Get().Single(int(state.range(0))) + u"/v.qvl"_s};
    for (auto _ : state)
        benchmark::DoNotOptimize(CountLinesMapped(paths));
}

void BM_BaselineReadDecode(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    const QString path = Files::Get().Single(entries) + u"/v.qvl"_s;
    for (auto _ : state) {
        if (ReadAndDecode(path) != entries)
            state.SkipWithError("wrong line count");
    }
    state.SetItemsProcessed(state.iterations() * entries);
}

void BM_LoadWordLists(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    VocabularyStore store(Files::Get().Single(entries), kKey);
    AgainstFloors(state, {Files::Get().Single(entries) + u"/v.qvl"_s}, [&] {
        QStringList words, pinyins, explanations;
        store.LoadWordLists(u"v"_s, words, pinyins, explanations);
        return words.size() == entries;
    });
    state.SetItemsProcessed(state.iterations() * entries);
}

// Ten entries from the start of the file.
void BM_LoadWordRange10(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    VocabularyStore store(Files::Get().Single(entries), kKey);
    for (auto _ : state) {
        QStringList words, pinyins, explanations;
        store.LoadWordRange(u"v"_s, 1, 10, words, pinyins, explanations);
        if (words.size() != 10)
            state.SkipWithError("wrong entry count");
    }
}

void BM_BaselineSearchFiles(benchmark::State& state) {
    const QString folder = Files::Get().Search();
    for (auto _ : state) {
        int lines = 0;
        for (int f = 0; f < kSearchFiles; ++f)
            lines += ReadAndDecode(folder + u"/v%1.qvl"_s.arg(f));
        if (lines != kSearchEntries)
            state.SkipWithError("wrong line count");
    }
    state.SetItemsProcessed(state.iterations() * kSearchEntries);
}

void BM_SearchWords(benchmark::State& state) {
    VocabularyStore store(Files::Get().Search(), kKey);
    AgainstFloors(state, QvlFiles(Files::Get().Search()), [&] {
        EntryTable hits;
        store.SearchWords(QString(QChar(0x4E01)), false, hits);
        return !hits.isEmpty();
    });
    state.SetItemsProcessed(state.iterations() * kSearchEntries);
}

// The search's reading alone: every line of its files through the line reader, nothing
// deciphered; what is left of the search over this is the deciphering of the words.
void BM_ReadLinesOfSearchFiles(benchmark::State& state) {
    const QStringList paths = QvlFiles(Files::Get().Search());
    AgainstFloors(state, paths, [&] {
        qsizetype lines = 0;
        for (const QString& path : paths) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
                return false;
            VocabularyLineReader reader(file);
            QStringView line;
            while (reader.Next(line))
                ++lines;
        }
        return lines == kSearchEntries;
    });
}

void BM_SaveEntryTable(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    EntryTable table;
    table.reserve(entries);
    for (int i = 0; i < entries; ++i)
        table.append(EntryNumber(i));
    VocabularyStore store(Files::Get().Path(), kKey);
    const QString path = Files::Get().Path() + u"/saved.qvl"_s;
    for (auto _ : state)
        store.SaveEntryTable(path, table);
    QFile::remove(path);
    state.SetItemsProcessed(state.iterations() * entries);
}

// Peak memory of one operation, in a fresh child process: the growth of the resident set while
// it runs, and that growth over the size of the files it reads.
void PeakOf(benchmark::State& state, const QStringList& arguments, qint64 fileBytes) {
    double peak = 0;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), QStringList{u"--peak"_s} + arguments);
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            state.SkipWithError("the measuring child failed");
            return;
        }
        peak = child.readAllStandardOutput().trimmed().toDouble();
    }
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["files_MB"] = static_cast<double>(fileBytes) / 1e6;
    state.counters["peak_per_file"] = peak / static_cast<double>(fileBytes);
}

void BM_PeakLoadWordLists(benchmark::State& state) {
    const QString folder = Files::Get().Single(static_cast<int>(state.range(0)));
    PeakOf(state, {u"load"_s, folder}, FolderBytes(folder));
}

void BM_PeakLoadWordRange10(benchmark::State& state) {
    const QString folder = Files::Get().Single(static_cast<int>(state.range(0)));
    PeakOf(state, {u"range"_s, folder}, FolderBytes(folder));
}

void BM_PeakSearchWords(benchmark::State& state) {
    const QString folder = Files::Get().Search();
    PeakOf(state, {u"search"_s, folder}, FolderBytes(folder));
}

QString DictionaryPath() {
    return QStringLiteral(LINGTIDE_STAGE_DIR "/dict/cedict_ts.u8");
}

// The floor of the first pinyin lookup: read CC-CEDICT and put every word with its reading
// into one hash, keys and values pointing into the file's bytes.
void BM_PinyinFloor(benchmark::State& state) {
    if (!QFile::exists(DictionaryPath())) {
        state.SkipWithError("build the stage target first (dict/cedict_ts.u8)");
        return;
    }
    for (auto _ : state) {
        QFile file(DictionaryPath());
        file.open(QIODevice::ReadOnly);
        const QByteArray data = file.readAll();
        QHash<QByteArray, QByteArray> index;
        index.reserve(130000);
        const char* base = data.constData();
        const char* end = base + data.size();
        for (const char* line = base; line < end;) {
            const char* nl = static_cast<const char*>(memchr(line, '\n', end - line));
            const char* stop = nl ? nl : end;
            const char* sp1 = static_cast<const char*>(memchr(line, ' ', stop - line));
            const char* sp2 =
                sp1 ? static_cast<const char*>(memchr(sp1 + 1, ' ', stop - sp1 - 1)) : nullptr;
            const char* close =
                sp2 ? static_cast<const char*>(memchr(sp2, ']', stop - sp2)) : nullptr;
            if (*line != '#' && close)
                index.insert(QByteArray::fromRawData(sp1 + 1, sp2 - sp1 - 1),
                             QByteArray::fromRawData(sp2 + 2, close - sp2 - 2));
            line = stop + 1;
        }
        benchmark::DoNotOptimize(index.size());
    }
}

void BM_PinyinFirstCall(benchmark::State& state) {
    if (!QFile::exists(DictionaryPath())) {
        state.SkipWithError("build the stage target first (dict/cedict_ts.u8)");
        return;
    }
    for (auto _ : state) {
        PinyinDictionary dictionary(DictionaryPath());
        if (dictionary.PinyinOf(u"银行"_s) != u"yín háng"_s)
            state.SkipWithError("wrong pinyin");
    }
    // What the loaded dictionary holds.
    CedictDictionary dictionary(DictionaryPath());
    dictionary.IsAvailable();
    state.counters["text_MB"] = static_cast<double>(dictionary.TextBytes()) / 1e6;
    state.counters["meanings_MB"] = static_cast<double>(dictionary.MeaningBytes()) / 1e6;
    state.counters["index_MB"] = static_cast<double>(dictionary.IndexBytes()) / 1e6;
}

// A first call whose characters need their most-used reading worked out.
void BM_PinyinFirstCallSentence(benchmark::State& state) {
    if (!QFile::exists(DictionaryPath())) {
        state.SkipWithError("build the stage target first (dict/cedict_ts.u8)");
        return;
    }
    for (auto _ : state) {
        PinyinDictionary dictionary(DictionaryPath());
        benchmark::DoNotOptimize(dictionary.PinyinOf(u"他说我们都为了银行的长城行不行"_s));
    }
}

// One offline lookup (definition and examples) on the loaded shared dictionary, and what the
// dictionary holds: the pinyin and the lookup share it, so the lookup adds no copy.
void BM_OfflineLookup(benchmark::State& state) {
    if (!QFile::exists(DictionaryPath())) {
        state.SkipWithError("build the stage target first (dict/cedict_ts.u8)");
        return;
    }
    const std::shared_ptr<CedictDictionary> shared = CedictDictionary::Shared(DictionaryPath());
    PinyinDictionary pinyin(DictionaryPath());
    const CedictOffline offline(shared);
    if (!offline.IsAvailable() || pinyin.Dictionary() != shared) {
        state.SkipWithError("the dictionary is not shared");
        return;
    }
    DictionaryLookup lookup(LookupSites(), u"en"_s, {}, nullptr, &offline);
    for (auto _ : state) {
        const LookupResult r = lookup.Lookup(u"银行"_s, LookupSource::Offline);
        if (!r.Definition.contains(u"bank"_s))
            state.SkipWithError("wrong definition");
    }
    state.counters["shared_MB"] =
        static_cast<double>(shared->TextBytes() + shared->IndexBytes()) / 1e6;
}

// The offline lookup of a common character and two words on the whole dictionary, whose
// examples are ranked over every word that contains them; the label names the first three.
void BM_OfflineLearnerExamples(benchmark::State& state) {
    if (!QFile::exists(DictionaryPath())) {
        state.SkipWithError("build the stage target first (dict/cedict_ts.u8)");
        return;
    }
    const CedictOffline offline(CedictDictionary::Shared(DictionaryPath()));
    const QString word = QStringList{u"学习"_s, u"银行"_s, u"好"_s, u"人"_s}[state.range(0)];
    QList<OfflineExample> examples;
    for (auto _ : state)
        examples = OfflineExamples(offline, word);
    std::string label = word.toStdString() + ":";
    for (const OfflineExample& e : examples.mid(0, 3))
        label += " " + e.Word.toStdString();
    state.SetLabel(label);
}
BENCHMARK(BM_OfflineLearnerExamples)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// What the lookup's word box does on each key while pinyin is typed: one letter matches the
// most readings.
void BM_OfflineWordsReadAs(benchmark::State& state) {
    if (!QFile::exists(DictionaryPath())) {
        state.SkipWithError("build the stage target first (dict/cedict_ts.u8)");
        return;
    }
    const CedictOffline offline(CedictDictionary::Shared(DictionaryPath()));
    const QString typed = QStringList{u"s"_s, u"xue"_s, u"yinhang"_s}[state.range(0)];
    QList<OfflineExample> words;
    for (auto _ : state)
        words = OfflineWordsReadAs(offline, typed, 12);
    state.SetLabel(typed.toStdString() + ": " +
                   (words.isEmpty() ? std::string() : words.first().Word.toStdString()));
}
BENCHMARK(BM_OfflineWordsReadAs)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The first offline lookup of a program: the dictionary mapped and indexed, the definition
// and its examples found.
void BM_OfflineLookupFirstCall(benchmark::State& state) {
    if (!QFile::exists(DictionaryPath())) {
        state.SkipWithError("build the stage target first (dict/cedict_ts.u8)");
        return;
    }
    for (auto _ : state) {
        const CedictOffline offline(std::make_shared<CedictDictionary>(DictionaryPath()));
        DictionaryLookup lookup(LookupSites(), u"en"_s, {}, nullptr, &offline);
        if (!lookup.Lookup(u"银行"_s, LookupSource::Offline).Definition.contains(u"bank"_s))
            state.SkipWithError("wrong definition");
    }
}

// Run as a child: prints the growth of the peak resident set while the operation runs.
qint64 StatusKilobytes(const char* field) {
    QFile status(u"/proc/self/status"_s);
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(qstrlen(field)))
                .trimmed()
                .split(' ')[0]
                .toLongLong();
    }
    return -1;
}

int MeasurePeak(const QString& what, const QString& folder) {
    VocabularyStore store(folder, kKey);
    const qint64 before = StatusKilobytes("VmRSS:");
    QStringList words, pinyins, explanations;
    EntryTable hits;
    if (what == u"load"_s)
        store.LoadWordLists(u"v"_s, words, pinyins, explanations);
    else if (what == u"range"_s)
        store.LoadWordRange(u"v"_s, 1, 10, words, pinyins, explanations);
    else if (what == u"search"_s)
        store.SearchWords(QString(QChar(0x4E01)), false, hits);
    else
        return 2;
    const qint64 peak = StatusKilobytes("VmHWM:");
    std::printf("%lld\n", static_cast<long long>((peak - before) * 1024));
    return 0;
}

// Run as a child: the resident set the pinyin's dictionary adds, then what an offline lookup
// over the same store adds on top (it shares the dictionary, so only its own small objects).
int MeasureSharedDictionary() {
    VocabularyStore store(QDir::tempPath(), kKey, DictionaryPath());
    const qint64 start = StatusKilobytes("VmRSS:");
    if (store.PinyinOf(u"银行"_s).isEmpty())
        return 2;
    const qint64 withPinyin = StatusKilobytes("VmRSS:");
    const CedictOffline offline(store.Dictionary());
    DictionaryLookup lookup(LookupSites(), u"en"_s, {}, nullptr, &offline);
    if (!lookup.Lookup(u"银行"_s, LookupSource::Offline).Definition.contains(u"bank"_s))
        return 3;
    const qint64 withLookup = StatusKilobytes("VmRSS:");
    std::printf("%lld %lld\n", static_cast<long long>((withPinyin - start) * 1024),
                static_cast<long long>((withLookup - withPinyin) * 1024));
    return 0;
}

// The memory of the dictionary once the pinyin has loaded it, and the lookup's extra on it.
void BM_SharedDictionaryMemory(benchmark::State& state) {
    if (!QFile::exists(DictionaryPath())) {
        state.SkipWithError("build the stage target first (dict/cedict_ts.u8)");
        return;
    }
    QList<QByteArray> figures;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {u"--shared-dictionary"_s});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            state.SkipWithError("the measuring child failed");
            return;
        }
        figures = child.readAllStandardOutput().trimmed().split(' ');
    }
    if (figures.size() == 2) {
        state.counters["pinyin_MB"] = figures[0].toDouble() / 1e6;
        state.counters["lookup_extra_MB"] = figures[1].toDouble() / 1e6;
    }
}

// Range 0: the search's files; otherwise the single file of that many entries.
BENCHMARK(BM_FloorReadBytes)->Arg(0)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorCountLines)->Arg(0)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineReadDecode)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWordLists)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWordRange10)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineSearchFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLinesOfSearchFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveEntryTable)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakLoadWordLists)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakLoadWordRange10)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakSearchWords)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PinyinFloor)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PinyinFirstCall)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OfflineLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OfflineLookupFirstCall)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SharedDictionaryMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PinyinFirstCallSentence)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--peak") == 0)
        return MeasurePeak(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 2 && qstrcmp(argv[1], "--shared-dictionary") == 0)
        return MeasureSharedDictionary();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
