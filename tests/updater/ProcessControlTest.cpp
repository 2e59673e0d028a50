// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of stopping running copies of a program, on helper processes that catch or ignore
// SIGTERM.
#include "ProcessControl.h"
#include "WaitFor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ProcessControlTest : public ::testing::Test {
protected:
    // Starts the probe under the given executable name; a name of its own per test, so that no
    // other program of this user is touched.
    QProcess* Start(const QString& name, const QStringList& arguments) {
        const QString program = dir.filePath(name);
        if (!QFile::exists(program)) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(STOP_PROBE), program));
        }
        auto* process = new QProcess(&owner);
        process->start(program, arguments);
        EXPECT_TRUE(process->waitForStarted());
        EXPECT_TRUE(WaitFor([process] {
            return process->readAllStandardOutput().contains("ready") ||
                   process->state() == QProcess::NotRunning;
        }));
        return process;
    }

    QTemporaryDir dir;
    QObject owner;
};

TEST_F(ProcessControlTest, AsksFirstAndForcesOnlyWhatIgnoresTheRequest) {
    const QString name = QStringLiteral("LtProbe%1").arg(QCoreApplication::applicationPid());
    const QString marker = dir.filePath(QStringLiteral("saved"));
    QProcess* polite = Start(name, {QStringLiteral("catch"), marker});
    QProcess* stubborn = Start(name, {QStringLiteral("ignore")});
    QProcess* bystander = Start(name + QStringLiteral("x"), {QStringLiteral("ignore")});
    const std::unique_ptr<ProcessControl> processes = CreateProcessControl();

    QElapsedTimer clock;
    clock.start();
    const StopResult result = StopRunningCopies(*processes, name.toUpper(), 600);

    EXPECT_TRUE(result.Ok()) << result.Error.toStdString();
    EXPECT_EQ(result.Stopped, 2);
    EXPECT_GE(clock.elapsed(), 600); // the stubborn one got its grace time
    ASSERT_TRUE(WaitFor([&] {
        return polite->state() == QProcess::NotRunning && stubborn->state() == QProcess::NotRunning;
    }));
    EXPECT_EQ(polite->exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(QFile::exists(marker)); // it could save before ending
    EXPECT_EQ(stubborn->exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(bystander->state(), QProcess::Running);
    bystander->kill();
    bystander->waitForFinished();
}

TEST_F(ProcessControlTest, NothingRunningIsNothingToDo) {
    const std::unique_ptr<ProcessControl> processes = CreateProcessControl();
    const StopResult result = StopRunningCopies(*processes, QStringLiteral("LtNoSuchProgram"));
    EXPECT_TRUE(result.Ok());
    EXPECT_EQ(result.Stopped, 0);
}

} // namespace
