// SPDX-License-Identifier: GPL-3.0-or-later
// OutsideFilesBench: how the readers of outside files fare with hostile input, one case per
// child process so that each has its own peak memory and a time limit: time, peak resident
// memory, and what came out (rows, errors).
//
//   build/bench/OutsideFilesBench deck FILE.apkg | close-sample FIFO | progress FILE |
//       review FILE.csv | wordlist FILE | ini FILE | lock FOLDER
//
// bench/outside-files.py makes the files and runs every case.
#include "ImportRunner.h"
#include "IniFile.h"
#include "InstanceLock.h"
#include "ProgressStore.h"
#include "ReviewLogCsv.h"
#include "VocabularyStore.h"
#include "WordImport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Reads the file twice: the sample settles the import options, and the full read is then run with
// those options, so its figures depend on what the sample chose.
void Deck(const QString& path) {
    const ImportSample sample = SampleImport(path, {}, {});
    std::printf("sample: error %d, rows %lld, problems %lld\n", int(sample.Error),
                qint64(sample.Rows.size()), sample.Problems.Count);
    if (sample.Error != ImportFileError::None)
        return;
    // Nothing sets this flag, so the read is never told to stop; only the 30 s alarm set in main
    // can cut it short.
    const std::atomic<bool> stop{false};
    const ImportRead read = ReadImport(path, sample.Settled, {}, stop);
    std::printf("read: error %d, rows %lld, problems %lld\n", int(read.Error),
                qint64(read.Rows.size()), read.Problems.Count);
}

// The sample of a named pipe that nobody writes: its worker is held; a writer lets it go
// three seconds later. Cancel is timed.
void CloseSample(const QString& fifo) {
    ImportRunner runner(QDir::tempPath(), QString(), QString());
    runner.StartSample(fifo, {});
    // Gives the worker time to reach the pipe, where opening for reading blocks until a writer
    // comes.
    QThread::msleep(200);
    std::thread release([fifo] {
        QThread::sleep(3);
        // With O_NONBLOCK, opening a pipe that has no reader fails at once instead of blocking, so
        // this thread ends either way and the join below cannot hang on it.
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    });
    // The release thread has just begun its 3 s sleep, so about 3000 ms printed means Cancel
    // waited for the held worker, and a figure near 0 means it did not.
    QElapsedTimer clock;
    clock.start();
    runner.Cancel();
    std::printf("Cancel returned after %lld ms\n", clock.elapsed());
    // A std::thread destroyed while still joinable ends the process, so it is joined here, after
    // the time is printed.
    release.join();
}

void Progress(const QString& path) {
    ProgressOpenResult opened = ProgressStore::Open(path);
    std::printf("open: error %d (%s)\n", int(opened.Error.Kind),
                qUtf8Printable(opened.Error.Detail.left(60)));
    if (!opened.Store)
        return;
    int committed = 0;
    // Five different words, "bench 0" to "bench 4", answered 1 ms apart; an answer that returns an
    // error adds 0 to the count.
    for (int i = 0; i < 5; ++i)
        committed += opened.Store
                             ->Answer(QStringLiteral("v"), QStringLiteral("bench %1").arg(i), 3,
                                      1704067200000 + i)
                             .Error
                         ? 0
                         : 1;
    std::printf("answers committed into the file: %d of 5\n", committed);
}

void Review(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const CsvReadResult read = ReviewLogFromCsv(file.readAll(), QStringLiteral("v"));
    std::printf("parse: %s, line %d (%s), entries %lld\n", read.Ok() ? "ok" : "refused",
                read.ErrorLine, qUtf8Printable(read.Error), qint64(read.Entries.size()));
    if (!read.Ok())
        return;
    // Declared before the store, so it is destroyed after it: the database is closed before its
    // folder is removed.
    QTemporaryDir dir;
    ProgressOpenResult opened = ProgressStore::Open(dir.filePath(QStringLiteral("p.sqlite")));
    ProgressError error;
    QElapsedTimer clock;
    clock.start();
    // Only this call is timed; reading and parsing the CSV are already over.
    const int added = opened.Store->AddReviews(read.Entries, &error);
    std::printf("added %d in %lld ms (error %d)\n", added, clock.elapsed(), int(error.Kind));
    const FsrsCard card =
        opened.Store->Card(read.Entries.front().Vocabulary, read.Entries.front().Word)
            .value_or(FsrsCard{});
    std::printf("first word: due %lld, last review %lld\n", card.Due, card.LastReview);
}

// Unlike Deck, takes no sample: the options are fixed here, so the full read is measured alone.
void WordList(const QString& path) {
    ImportOptions options;
    options.Columns = ImportColumns{0, 1, 2};
    options.ColumnNames = false;
    const std::atomic<bool> stop{false};
    const ImportRead read = ReadImport(path, options, {}, stop);
    std::printf("rows %lld, problems %lld\n", qint64(read.Rows.size()), read.Problems.Count);
}

// Changes the file it is given when the write succeeds, so a second run reads "en". A failed write
// is caught, and the case still ends normally.
void Ini(const QString& path) {
    IniFile file(path);
    std::printf("LangId '%s'\n",
                qUtf8Printable(file.ReadString(QStringLiteral("App"), QStringLiteral("LangId"))));
    try {
        file.WriteString(QStringLiteral("App"), QStringLiteral("LangId"), QStringLiteral("en"));
        std::printf("written\n");
    } catch (const IniWriteError& e) {
        std::printf("not written: %s\n", e.what());
    }
}

void Lock(const QString& folder) {
    const QString name = QStringLiteral("LINGTIDE bench");
    InstanceLock lock(name, {folder});
    std::printf("lock taken: %s\n", lock.TryLock() ? "yes" : "no (\"already running\")");
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: OutsideFilesBench CASE FILE\n");
        return 2;
    }
    // Forked before any Qt application object or thread exists, so the child builds its own and
    // the parent only waits.
    const pid_t child = fork();
    if (child == 0) {
        alarm(30); // a case that never ends is cut off here
        QCoreApplication app(argc, argv);
        const QString what = QString::fromLocal8Bit(argv[1]);
        const QString path = QString::fromLocal8Bit(argv[2]);
        if (what == QLatin1String("deck"))
            Deck(path);
        else if (what == QLatin1String("close-sample"))
            CloseSample(path);
        else if (what == QLatin1String("progress"))
            Progress(path);
        else if (what == QLatin1String("review"))
            Review(path);
        else if (what == QLatin1String("wordlist"))
            WordList(path);
        else if (what == QLatin1String("ini"))
            Ini(path);
        else if (what == QLatin1String("lock"))
            Lock(path);
        // _exit does not flush stdio, so without this the lines printed to a pipe or file would be
        // lost. A name that matches no case also arrives here, having printed nothing.
        std::fflush(stdout);
        _exit(0);
    }
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    struct rusage usage {};
    // Fills usage for this child alone, so the peak excludes the parent.
    wait4(child, &status, 0, &usage);
    // The signal number has meaning only if a signal ended the child; SIGALRM is the time limit
    // set above.
    const char* end = WIFSIGNALED(status)
                          ? (WTERMSIG(status) == SIGALRM ? "not done after 30 s" : "killed")
                          : "ended";
    // Linux gives ru_maxrss in kB, so 204800 prints as 200 MB; the division drops any fraction.
    std::printf("%s: %lld ms, peak %ld MB\n", end, clock.elapsed(), usage.ru_maxrss / 1024);
    return 0;
}
