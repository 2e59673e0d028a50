// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the import runner: Cancel returns at once while its worker is stuck, and what the
// stuck worker finds afterwards never arrives.
#include "ImportRunner.h"
#include "WaitFor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// How many threads of this process wait in the open of a named pipe for its writer.
int ThreadsHeldInPipeOpen() {
    int held = 0;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs)) {
        QFile wchan(QStringLiteral("/proc/self/task/%1/wchan").arg(task));
        if (wchan.open(QIODevice::ReadOnly) && wchan.readAll() == "wait_for_partner")
            ++held;
    }
    return held;
}
} // namespace

// The word list is a named pipe: opening it blocks the worker until a writer comes, a latch
// that holds the sample as long as the test likes. Cancel (what closing the preview or the
// editor calls) returns while the worker is held; nothing arrives once it is let go.
TEST(ImportRunner, CancelNeverWaitsForItsWorker) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("held.tsv"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const int aliveBefore = ImportRunner::WorkersAlive();
    int arrived = 0;
    {
        ImportRunner runner(dir.path(), QString(), QString());
        QObject::connect(&runner, &ImportRunner::SampleReady, [&] { ++arrived; });
        QObject::connect(&runner, &ImportRunner::Finished, [&] { ++arrived; });
        for (int round = 0; round < 2; ++round) { // a sample, then a whole read
            if (round == 0)
                runner.StartSample(fifo, {});
            else
                runner.StartRead(fifo, {});
            // The worker is in the open of the pipe (the one of the round before stays there).
            ASSERT_TRUE(WaitFor([&] { return ThreadsHeldInPipeOpen() == round + 1; }));
            runner.Cancel(); // a blocking Cancel would hang here: the worker is held
            EXPECT_FALSE(runner.Running());
        }
        runner.StartSample(fifo, {}); // left running when the runner goes
    }
    // A writer lets every open held at that moment go on (it cannot open while no reader is
    // there); then the workers read the line and the end of the pipe.
    EXPECT_TRUE(WaitFor([&] {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            const char line[] = "\xE4\xBD\xA0\xE5\xA5\xBD\tni3 hao3\thello\n";
            EXPECT_GT(::write(fd, line, sizeof line - 1), 0);
            ::close(fd);
        }
        return ImportRunner::WorkersAlive() == aliveBefore;
    }));
    EXPECT_EQ(arrived, 0);
}
