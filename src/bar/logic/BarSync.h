// SPDX-License-Identifier: GPL-3.0-or-later
// BarSync: the bar's side of keeping the progress in step through a sync folder: [Learn]
// SyncFolder and DeviceId, and when the folder is read: at start, a moment after something in it
// changes, and every few minutes. What the user must know arrives through Notice, once.
#pragma once

#include "ProgressSync.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <memory>
#include <set>

class BarLearning;
class ProgramContext;

class BarSync : public QObject {
    Q_OBJECT
public:
    static constexpr int SettleMs = 2000;        // changes come in bursts while a syncer works
    static constexpr int IntervalMs = 3 * 60000; // for folders whose changes are not seen

    BarSync(BarLearning& learning, ProgramContext& context, QObject* parent = nullptr);
    ~BarSync() override;

    // Starts keeping the progress in step when [Learn] SyncFolder names a folder and the
    // progress database is open; stops otherwise. A device id is made at first use.
    void Start();
    // The folder to use from now on, "" for off: stored in config.ini and taken at once.
    // Throws IniWriteError when config.ini cannot be written; nothing changes then.
    void SetFolder(const QString& folder);
    // Reads the folder now (what the watcher and the timer call).
    void SyncNow();
    // Answers came in by an import: those no device's file holds go into this one's.
    void Imported();

    bool On() const { return sync_ != nullptr; }
    QString Folder() const;
    QString DeviceId() const;
    // Off while off.
    SyncStatus Status() const;

signals:
    void Notice(const QString& text, bool warning);
    // Answers came from another device: the cards changed.
    void Merged();

private:
    void Stop();
    void Watch();
    void Tell();
    void Later(const QString& text);
    QString Text(const char* key) const;

    BarLearning& learning_;
    ProgramContext& context_;
    std::unique_ptr<ProgressSync> sync_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    QTimer interval_;
    bool unreachableTold_ = false;
    bool failureTold_ = false;
    std::set<QString> filesTold_;
};
