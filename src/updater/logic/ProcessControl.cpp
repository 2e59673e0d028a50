// SPDX-License-Identifier: GPL-3.0-or-later
// ProcessControl: ask first, force after the grace time, and report who survived.
#include "ProcessControl.h"

#include "ProgramTools.h"

#include <QElapsedTimer>
#include <QStringList>

namespace {

// Only the pause between two checks, so a process that ends early is noticed within about this
// time instead of after the whole wait.
constexpr int PollMs = 50;
// A forced process is gone within moments; one that is not is reported.
constexpr int ForcedWaitMs = 2000;

// Checks before it looks at the clock, so processes already gone cost no delay and even ms = 0
// gets one check. Returns the pids still running, empty when all have ended.
QList<qint64> WaitForEnd(ProcessControl& processes, QList<qint64> pids, int ms) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        pids.removeIf([&processes](qint64 pid) { return !processes.IsRunning(pid); });
        if (pids.isEmpty() || clock.elapsed() >= ms)
            return pids;
        DelayWithMessages(PollMs);
    }
}

} // namespace

StopResult StopRunningCopies(ProcessControl& processes, const QString& name, int graceMs) {
    StopResult result;
    const QList<qint64> found = processes.FindByExecutableName(name);
    if (found.isEmpty())
        return result;
    // The answers are not needed: WaitForEnd goes by what still runs, so a copy that could not be
    // asked is forced after the grace time.
    for (const qint64 pid : found)
        processes.AskToEnd(pid);
    QList<qint64> running = WaitForEnd(processes, found, graceMs);
    if (!running.isEmpty()) {
        for (const qint64 pid : std::as_const(running))
            processes.ForceEnd(pid);
        running = WaitForEnd(processes, running, ForcedWaitMs);
    }
    result.Survivors = running;
    // Counts copies that ended either way: 3 found and 1 survivor give Stopped = 2.
    result.Stopped = static_cast<int>(found.size() - running.size());
    if (!running.isEmpty()) {
        QStringList ids;
        for (const qint64 pid : std::as_const(running))
            ids.append(QString::number(pid));
        result.Error = QStringLiteral("%1 (process %2) could not be stopped.")
                           .arg(name, ids.join(QStringLiteral(", ")));
    }
    return result;
}
