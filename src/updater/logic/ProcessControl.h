// SPDX-License-Identifier: GPL-3.0-or-later
// ProcessControl: finding and stopping running programs of this user, one implementation per
// system, and the polite stop of every running copy of a program built on it.
#pragma once

#include <QList>
#include <QString>

#include <memory>

class ProcessControl {
public:
    virtual ~ProcessControl() = default;
    // Processes of the current user, other than this one, whose executable file has this name
    // (letter case ignored).
    virtual QList<qint64> FindByExecutableName(const QString& name) = 0;
    // Asks the process to end (on which Lingtide saves its settings); false when it cannot be
    // reached.
    virtual bool AskToEnd(qint64 pid) = 0;
    // Ends the process at once.
    virtual bool ForceEnd(qint64 pid) = 0;
    virtual bool IsRunning(qint64 pid) = 0;
};

// The implementation for this system.
std::unique_ptr<ProcessControl> CreateProcessControl();

struct StopResult {
    int Stopped = 0;         // copies that were running and have ended
    QList<qint64> Survivors; // copies still running after being forced
    QString Error;           // says which ones survived
    bool Ok() const { return Survivors.isEmpty(); }
};

// Asks every running copy of the program to end, waits up to graceMs (handling events meanwhile)
// and then forces those still running.
StopResult StopRunningCopies(ProcessControl& processes, const QString& name, int graceMs = 5000);
