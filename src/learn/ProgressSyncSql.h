// SPDX-License-Identifier: GPL-3.0-or-later
// ProgressSyncSql: what the progress database keeps for the sync folder: the outbox of answers
// not yet in this device's file, how far each other device's file has been read, and a few
// values (the folder the whole log was sent to, the time of the last merge).
#pragma once

#include "ProgressStore.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

#include <map>
#include <vector>

// Puts one answer into the outbox; runs inside the answer's transaction.
bool QueueForSync(QSqlDatabase& db, const ReviewEntry& entry, ProgressError* error);

// How far one file of the folder has been read: the bytes taken, a hash of them (see
// ProgressSync), and how many of its lines could not be read.
struct SyncFileMark {
    qint64 Offset = 0;
    QByteArray Hash;
    int Skipped = 0;
};

// An answer waiting in the outbox; Seq is its place in the order the answers were committed.
struct OutboxEntry {
    qint64 Seq = 0;
    ReviewEntry Entry;
};

// The sync tables of one store, on the store's own connection and thread.
class ProgressSyncTables {
public:
    explicit ProgressSyncTables(ProgressStore& store) : store_(store) {}

    // Creates the tables when they are not there; older databases gain them on first use.
    ProgressError Prepare();

    // Turning sync on, or onto another folder or device id (`place` names them): the outbox is
    // emptied and filled with the whole review log, oldest first, and every read mark is
    // forgotten, so the new folder's files are read from their start. One transaction.
    ProgressError MoveTo(const QString& place);
    // Up to `limit` outbox entries, in commit order.
    std::vector<OutboxEntry> Outbox(int limit, ProgressError* error);
    int OutboxSize(ProgressError* error);
    // Puts these answers into the outbox, in this order, in one transaction.
    ProgressError Queue(const std::vector<ReviewEntry>& entries);
    // Drops the entries up to and with `seq` once they are in the file.
    ProgressError DropOutbox(qint64 seq);

    std::map<QString, SyncFileMark> Marks(ProgressError* error);

    // Joins answers read from one file to the log and stores the file's new mark, in one
    // transaction. An answer already there is not added twice; two answers with the same key
    // keep the lower rating, so every device ends with the same row whatever the order it read
    // them in. Every word whose log changed is replayed through the scheduler from its first
    // answer. Returns the number of rows added or changed.
    int Merge(const std::vector<ReviewEntry>& entries, const QString& file,
              const SyncFileMark& mark, ProgressError* error);

    QString Value(const QString& key, ProgressError* error = nullptr);
    ProgressError SetValue(const QString& key, const QString& value);

private:
    QSqlDatabase& Db() { return store_.db_; }
    bool JoinLog(const std::vector<ReviewEntry>& entries, int* changed, ProgressError* error);

    ProgressStore& store_;
};
