// SPDX-License-Identifier: GPL-3.0-or-later
// A writer killed (SIGKILL) at any moment of its appends, in the middle of writing its whole
// log or between answers: another device reads its file without a bad line and without an
// answer twice, and once the writer has run again it has every answer the writer committed.
#include "LearnFixture.h"
#include "ProgressSync.h"
#include "ProgressSyncFile.h"
#include "WaitFor.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <random>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 T0 = 1'798'761'600'000; // 2027-01-01 00:00 UTC

TEST(ProgressSyncKillTest, AKilledWriterLeavesNothingBadAndNothingTwice) {
    QTemporaryDir dir;
    const QString shared = dir.filePath(u"shared"_s);
    QDir().mkpath(shared);
    std::mt19937 random(35);
    for (int run = 0; run < 8; ++run) {
        SCOPED_TRACE(run);
        QDir(shared + u"/lingtide-progress"_s).removeRecursively();
        const QString writerDb = dir.filePath(u"writer%1.sqlite"_s.arg(run));
        const QString device = u"w%1"_s.arg(run);
        QProcess child;
        child.start(QStringLiteral(PROGRESS_SYNC_WRITER),
                    {writerDb, shared, device, QString::number(T0), u"30000"_s});
        // Half the runs die while the whole log is being written, half among the answers.
        QByteArray out;
        if (run % 2 == 0) {
            // Killed once its device file holds part of the log: at a size picked at random,
            // or when it says the whole log is in, whichever comes first.
            const QString file = shared + u"/lingtide-progress/"_s + device + u".csv"_s;
            const qint64 size = 1 + static_cast<qint64>(random() % (1 << 20));
            ASSERT_TRUE(WaitFor([&] {
                out += child.readAllStandardOutput();
                return QFileInfo(file).size() >= size || out.contains("synced") ||
                       child.state() == QProcess::NotRunning;
            }));
        } else {
            const auto wanted = static_cast<qsizetype>(2 + random() % 20);
            while (out.count('\n') < wanted && child.waitForReadyRead(20000))
                out += child.readAllStandardOutput();
        }
        child.kill();
        ASSERT_TRUE(child.waitForFinished(10000));
        out += child.readAllStandardOutput();
        ASSERT_FALSE(out.contains("error")) << out.toStdString();

        auto reader = OpenOrFail(dir.filePath(u"reader%1.sqlite"_s.arg(run)));
        ProgressSync readerSync(*reader, shared, u"reader"_s, [] { return T0; });
        ASSERT_FALSE(readerSync.Start());
        EXPECT_EQ(readerSync.Status().Skipped, 0);
        const size_t before = reader->ReviewLog().size();

        auto writer = OpenOrFail(writerDb);
        ASSERT_TRUE(writer);
        if (writer->ReviewLog().empty())
            continue; // killed before its history was in
        {
            ProgressSync again(*writer, shared, device, [] { return T0; });
            ASSERT_FALSE(again.Start());
        }
        readerSync.Sync();
        EXPECT_EQ(readerSync.Status().Skipped, 0);
        EXPECT_GE(reader->ReviewLog().size(), before);
        EXPECT_EQ(reader->ReviewLog(), writer->ReviewLog());
    }
}

} // namespace
