// SPDX-License-Identifier: GPL-3.0-or-later
// ProgressSync: the learner's progress kept in step between machines through a folder that a
// syncer (Syncthing, Nextcloud, a network share) keeps the same everywhere. Each device appends
// its own answers to <folder>/lingtide-progress/<device>.csv and never writes another's file;
// the others' files are read from where they were last read and their answers joined to the
// review log, each word touched replayed through the scheduler, so every device computes the
// same cards. No timers and no widgets: the caller says when to sync.
#pragma once

#include "ProgressStore.h"
#include "ProgressSyncSql.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <set>

struct SyncStatus {
    enum class State { Off, Ok, Unreachable, Failed };
    State Now = State::Off;
    qint64 LastSyncMs = 0; // the last read of the folder, 0 before the first
    int Skipped = 0;       // lines of the other devices' files that could not be read
    int Pending = 0;       // answers waiting for the folder
    QStringList Newer;     // files of a newer format, left alone
    QStringList Foreign;   // files that are no device file or are too large, left alone
    QString Detail;        // the file system's or SQLite's text of the last failure
    bool operator==(const SyncStatus&) const = default;
};

class ProgressSync {
public:
    using Clock = std::function<qint64()>;
    static constexpr int MaxFiles = 256;
    static constexpr int FlushBatch = 4096;

    // `folder` is the folder the syncer keeps (it must exist: a share that is not mounted is
    // not created anew); `device` this installation's id.
    ProgressSync(ProgressStore& store, QString folder, QString device, Clock clock);
    ~ProgressSync();
    ProgressSync(const ProgressSync&) = delete;
    ProgressSync& operator=(const ProgressSync&) = delete;

    // Prepares the tables and hooks the store's answers. A folder new to this database gets the
    // whole review log once, and its files are read from their start. Then Sync().
    ProgressError Start();
    // Appends what waits in the outbox to this device's file, then reads the other files.
    // Returns the number of answers joined to the log (0 when nothing new came).
    int Sync();
    // Writes what waits in the outbox; false when the folder cannot be written now.
    bool Flush();
    // After answers joined the log by another way (an import): every answer of the log that
    // no file of the folder holds yet, nor the outbox, is appended to this device's file.
    // Reads every file whole, so it is for rare events. Returns the number queued.
    int ShareMissing();

    const SyncStatus& Status() const { return status_; }
    // Told after every change of Status().
    void SetStatusHook(std::function<void()> hook) { statusHook_ = std::move(hook); }
    QString Folder() const { return folder_; }
    QString Device() const { return device_; }
    // <folder>/lingtide-progress and this device's file in it.
    QString FilesFolder() const;
    QString OwnFile() const;

    // The mark of what was read: a hash of the first and of the last 4 KiB before `offset`
    // and of the offset itself. Appending keeps it; a file replaced or rewritten changes it.
    static QByteArray MarkHash(const QByteArray& head, const QByteArray& tail, qint64 offset);

private:
    void Answered();
    bool AppendLines(const QByteArray& lines);
    bool OpenOwnFile(class QFile& file);
    int MergeFile(const QString& name, SyncFileMark& mark);
    int MergeFolder();
    void SetState(SyncStatus::State state, const QString& detail = {});
    void Changed(const SyncStatus& before);

    ProgressStore& store_;
    ProgressSyncTables tables_;
    QString folder_;
    QString device_;
    Clock clock_;
    SyncStatus status_;
    std::set<QString> newer_, foreign_;
    std::function<void()> statusHook_;
    bool started_ = false;
};
