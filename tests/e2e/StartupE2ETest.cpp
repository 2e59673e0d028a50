// SPDX-License-Identifier: GPL-3.0-or-later
// End to end: one running copy per program folder whatever TMPDIR is, and the bar mapped
// after every start of a long series, seen through X (xdotool), as a user would see it.
#include "LingtideE2E.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <iostream>

namespace {

class StartupE2ETest : public LingtideE2E {
protected:
    // The program from this folder with its own temporary folder.
    // runtime: the session's runtime folder (XDG_RUNTIME_DIR), none when empty; program: the
    // executable to start, this folder's unless given.
    QProcess* StartWithTmpdir(const QString& tmpdir, const QString& runtime = {},
                              const QString& program = {}) {
        QDir().mkpath(tmpdir);
        Process process(new QProcess);
        QProcessEnvironment environment = x.Environment();
        environment.insert(QStringLiteral("TMPDIR"), tmpdir);
        if (!runtime.isEmpty()) {
            QDir().mkpath(runtime);
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        }
        process->setProcessEnvironment(environment);
        process->start(program.isEmpty() ? Path("Lingtide") : program, {});
        process->waitForStarted(5000);
        processes.push_back(std::move(process));
        return processes.back().get();
    }
};

TEST_F(StartupE2ETest, ASecondCopyOnTheSameFolderSaysSoAndEndsWhateverItsTmpdir) {
    WriteConfig();
    QProcess* first = StartWithTmpdir(Path("tmp-first"));
    ASSERT_NE(WaitForBar(), 0u);

    QProcess* second = StartWithTmpdir(Path("tmp-second"));
    const XServer::WindowId box = WaitForWindow(QStringLiteral("^Warning$"));
    ASSERT_NE(box, 0u) << "the second copy says that one is running";
    Keys({QStringLiteral("Return")});
    ASSERT_TRUE(second->waitForFinished(8000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(x.WaitForWindows(BarTitle(), 500).size(), 1) << "one bar only";
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_TRUE(Terminate(first));
}

// Copies the program folder (its files and data/, lang/, img/, help/) into a folder below it.
void CopyProgramFolder(const QString& from, const QString& to) {
    for (const char* sub : {"", "data", "lang", "img", "help"}) {
        const QDir source(from + u'/' + QLatin1String(sub));
        QDir().mkpath(to + u'/' + QLatin1String(sub));
        for (const QString& name : source.entryList(QDir::Files)) {
            const QString target = to + u'/' + QLatin1String(sub) + u'/' + name;
            QFile::copy(source.filePath(name), target);
            QFile::setPermissions(target, QFile(source.filePath(name)).permissions());
        }
    }
}

// One instance lock per version and session: two copies of one version from two program
// folders (two data folders), started with different TMPDIR values but one runtime folder,
// do not both run; the second says so.
TEST_F(StartupE2ETest, TheSameVersionRunsOncePerSessionWhateverItsTmpdir) {
    WriteConfig();
    const QString second = Path("second");
    CopyProgramFolder(dir.path(), second);
    const QString runtime = Path("run");
    QProcess* first = StartWithTmpdir(Path("tmp-first"), runtime);
    ASSERT_NE(WaitForBar(), 0u);

    QProcess* other =
        StartWithTmpdir(Path("tmp-second"), runtime, second + QStringLiteral("/Lingtide"));
    const XServer::WindowId box = WaitForWindow(QStringLiteral("^Warning$"));
    ASSERT_NE(box, 0u) << "the second copy says that one is running";
    Keys({QStringLiteral("Return")});
    ASSERT_TRUE(other->waitForFinished(8000));
    EXPECT_EQ(other->exitCode(), 0);
    EXPECT_EQ(x.WaitForWindows(BarTitle(), 500).size(), 1) << "one bar only";
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_TRUE(Terminate(first));
}

// Starts the program again and again: each time its bar must be mapped within 5 s (the 2 s
// splash included). LINGTIDE_STARTS sets the number of starts (20 unless given).
TEST_F(StartupE2ETest, TheBarIsMappedAfterEveryStart) {
    WriteConfig();
    const int starts = std::max(1, qEnvironmentVariableIntValue("LINGTIDE_STARTS"));
    const int count = qEnvironmentVariableIsSet("LINGTIDE_STARTS") ? starts : 20;
    QList<qint64> times;
    QStringList slow; // starts that took over 3 s, in order
    for (int i = 0; i < count; ++i) {
        QElapsedTimer clock;
        clock.start();
        QProcess* lingtide = Start();
        const QList<XServer::WindowId> bars = x.WaitForWindows(BarTitle(), 5000);
        times.append(clock.elapsed());
        if (times.last() > 3000)
            slow << QStringLiteral("#%1 %2 ms").arg(i + 1).arg(times.last());
        ASSERT_EQ(bars.size(), 1) << "start " << i + 1 << ": no bar mapped after "
                                  << clock.elapsed() << " ms";
        ASSERT_TRUE(Terminate(lingtide)) << "start " << i + 1;
    }
    std::sort(times.begin(), times.end());
    std::cout << "bar mapped after " << count << " starts: fastest " << times.first()
              << " ms, median " << times[times.size() / 2] << " ms, slowest " << times.last()
              << " ms; slower than 3 s: "
              << (slow.isEmpty() ? QStringLiteral("none") : slow.join(u", ")).toStdString() << '\n';
}

} // namespace
