// SPDX-License-Identifier: GPL-3.0-or-later
// The sync tables of the progress database: the outbox, the read marks and the merge.
#include "ProgressSyncSql.h"

#include "ProgressSql.h"

#include <QSqlQuery>
#include <QVariant>

#include <set>

using namespace ProgressSql;

namespace {

// Apart from review_log and cards, so that a database without them is still schema 1 and an
// older Lingtide opens one with them.
const char* const SyncTables[] = {
    "CREATE TABLE IF NOT EXISTS sync_outbox (seq INTEGER PRIMARY KEY AUTOINCREMENT,"
    " vocabulary TEXT NOT NULL, word TEXT NOT NULL, rating INTEGER NOT NULL,"
    " reviewed_at INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS sync_files (name TEXT PRIMARY KEY, read_to INTEGER NOT NULL,"
    " hash BLOB NOT NULL, skipped INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS sync_state (key TEXT PRIMARY KEY, value TEXT NOT NULL)"
    " WITHOUT ROWID",
};

// For statements without bound values; those with values are prepared and go through Exec.
bool Run(QSqlDatabase& db, const QString& statement, ProgressError* error) {
    QSqlQuery q(db);
    if (q.exec(statement)) {
        return true;
    }
    SetError(error, FromSql(q.lastError()));
    return false;
}

} // namespace

// Both settings are replaced together, so passing an empty function removes the earlier callback.
void ProgressStore::SetSyncHook(bool queue, std::function<void(const ReviewEntry&)> answered) {
    syncQueue_ = queue;
    answered_ = std::move(answered);
}

// Opens no transaction of its own, so the entry is kept or lost together with whatever the caller
// has open; Queue wraps a whole list this way.
bool QueueForSync(QSqlDatabase& db, const ReviewEntry& entry, ProgressError* error) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO sync_outbox (vocabulary, word, rating, reviewed_at)"
                             " VALUES (?, ?, ?, ?)"));
    q.addBindValue(entry.Vocabulary);
    q.addBindValue(entry.Word);
    q.addBindValue(entry.Rating);
    q.addBindValue(entry.ReviewedAt);
    return Exec(q, error);
}

// Stops at the first failure. Tables created before it do not get in the way of another call,
// because each statement says IF NOT EXISTS.
ProgressError ProgressSyncTables::Prepare() {
    ProgressError error;
    for (const char* statement : SyncTables) {
        if (!Run(Db(), QString::fromLatin1(statement), &error)) {
            return error;
        }
    }
    return {};
}

ProgressError ProgressSyncTables::MoveTo(const QString& place) {
    // Emptying, refilling and naming the place belong together: a place stored without its
    // refilled outbox would look done while the log had never been queued. Each early return
    // leaves before Commit.
    Transaction tx(Db());
    if (tx.Error()) {
        return tx.Error();
    }
    ProgressError error;
    if (!Run(Db(), QStringLiteral("DELETE FROM sync_outbox"), &error) ||
        !Run(Db(), QStringLiteral("DELETE FROM sync_files"), &error) ||
        !Run(Db(),
             QStringLiteral("INSERT INTO sync_outbox (vocabulary, word, rating, reviewed_at)"
                            " SELECT vocabulary, word, rating, reviewed_at FROM review_log"
                            " ORDER BY reviewed_at, vocabulary, word"),
             &error)) {
        return error;
    }
    // The assignment is meant: a ProgressError tests true when it holds a failure. SetValue runs
    // on the same connection and so inside this transaction.
    if ((error = SetValue(QStringLiteral("place"), place))) {
        return error;
    }
    return tx.Commit();
}

std::vector<OutboxEntry> ProgressSyncTables::Outbox(int limit, ProgressError* error) {
    std::vector<OutboxEntry> entries;
    QSqlQuery q(Db());
    // Rows are walked once, so Qt need not cache those already passed; this matters when
    // ShareMissing asks for the whole outbox.
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT seq, vocabulary, word, rating, reviewed_at FROM sync_outbox"
                             " ORDER BY seq LIMIT ?"));
    q.addBindValue(limit);
    if (!Exec(q, error)) {
        return entries;
    }
    while (q.next()) {
        entries.push_back({q.value(0).toLongLong(),
                           {q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(),
                            q.value(4).toLongLong()}});
    }
    return entries;
}

int ProgressSyncTables::OutboxSize(ProgressError* error) {
    QSqlQuery q(Db());
    // COUNT(*) gives one row even for an empty table, so a missing row is treated as a failure,
    // not as zero.
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM sync_outbox")) || !q.next()) {
        SetError(error, FromSql(q.lastError()));
        return 0;
    }
    return q.value(0).toInt();
}

ProgressError ProgressSyncTables::Queue(const std::vector<ReviewEntry>& entries) {
    Transaction tx(Db());
    if (tx.Error()) {
        return tx.Error();
    }
    ProgressError error;
    for (const ReviewEntry& e : entries) {
        if (!QueueForSync(Db(), e, &error)) {
            return error;
        }
    }
    return tx.Commit();
}

// AUTOINCREMENT never hands out a number twice, so an answer queued after the batch was read has a
// higher seq and stays. If the batch ended at 4096, a new entry gets at least 4097 and
// DropOutbox(4096) does not touch it.
ProgressError ProgressSyncTables::DropOutbox(qint64 seq) {
    ProgressError error;
    QSqlQuery q(Db());
    q.prepare(QStringLiteral("DELETE FROM sync_outbox WHERE seq <= ?"));
    q.addBindValue(seq);
    Exec(q, &error);
    return error;
}

// An empty map can mean no marks or a failed query, so the caller has to look at `error`: taking a
// failure for no marks would have every file read again from its start.
std::map<QString, SyncFileMark> ProgressSyncTables::Marks(ProgressError* error) {
    std::map<QString, SyncFileMark> marks;
    QSqlQuery q(Db());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT name, read_to, hash, skipped FROM sync_files"))) {
        SetError(error, FromSql(q.lastError()));
        return marks;
    }
    while (q.next()) {
        marks[q.value(0).toString()] = {q.value(1).toLongLong(), q.value(2).toByteArray(),
                                        q.value(3).toInt()};
    }
    return marks;
}

bool ProgressSyncTables::JoinLog(const std::vector<ReviewEntry>& entries, int* changed,
                                 ProgressError* error) {
    QSqlQuery q(Db());
    // With a stored rating of 3, an incoming 2 replaces it, while a 3 or 4 changes nothing and
    // affects no row. This is what makes it harmless to read a file again from its start.
    q.prepare(QStringLiteral(
        "INSERT INTO review_log (vocabulary, word, rating, reviewed_at) VALUES (?, ?, ?, ?)"
        " ON CONFLICT (vocabulary, word, reviewed_at) DO UPDATE SET rating = excluded.rating"
        " WHERE excluded.rating < review_log.rating"));
    std::set<std::pair<QString, QString>> touched;
    for (const ReviewEntry& e : entries) {
        q.addBindValue(e.Vocabulary);
        q.addBindValue(e.Word);
        q.addBindValue(e.Rating);
        q.addBindValue(e.ReviewedAt);
        if (!Exec(q, error)) {
            return false;
        }
        // Counts rows written, not words: if one list holds the same key with rating 3 and then 2,
        // a new answer counts twice, yet its word is replayed once because `touched` is a set.
        if (q.numRowsAffected() > 0) {
            ++*changed;
            touched.emplace(e.Vocabulary, e.Word);
        }
    }
    // Replaying waits until all the answers are in the log, because those from another device may
    // be older than ones already there and the scheduler needs the word's whole history.
    for (const auto& [vocabulary, word] : touched) {
        if (ProgressError replayed = store_.RebuildCard(vocabulary, word)) {
            SetError(error, replayed);
            return false;
        }
    }
    return true;
}

int ProgressSyncTables::Merge(const std::vector<ReviewEntry>& entries, const QString& file,
                              const SyncFileMark& mark, ProgressError* error) {
    // Rows and mark are committed together. A mark stored without its rows would skip those
    // answers on later passes.
    Transaction tx(Db());
    if (tx.Error()) {
        SetError(error, tx.Error());
        return 0;
    }
    int changed = 0;
    if (!JoinLog(entries, &changed, error)) {
        return 0;
    }
    // Written even when `entries` is empty, so that a file with nothing but a header, or with only
    // unreadable lines, is not read from the start each time.
    QSqlQuery q(Db());
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO sync_files (name, read_to, hash, skipped)"
                             " VALUES (?, ?, ?, ?)"));
    q.addBindValue(file);
    q.addBindValue(mark.Offset);
    q.addBindValue(mark.Hash);
    q.addBindValue(mark.Skipped);
    if (!Exec(q, error)) {
        return 0;
    }
    if (ProgressError commit = tx.Commit()) {
        SetError(error, commit);
        return 0;
    }
    // Clears whatever the caller's error held before, since MergeFile tests it right after the
    // call.
    SetError(error, {});
    return changed;
}

// A key that was never stored gives a null string, and so does a failed query; only `error` tells
// the two apart.
QString ProgressSyncTables::Value(const QString& key, ProgressError* error) {
    QSqlQuery q(Db());
    q.prepare(QStringLiteral("SELECT value FROM sync_state WHERE key = ?"));
    q.addBindValue(key);
    if (!Exec(q, error)) {
        return {};
    }
    return q.next() ? q.value(0).toString() : QString();
}

// The key is the primary key, so an earlier value is replaced and each key keeps one row. Without
// a transaction opened by the caller, the write stands on its own.
ProgressError ProgressSyncTables::SetValue(const QString& key, const QString& value) {
    ProgressError error;
    QSqlQuery q(Db());
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO sync_state (key, value) VALUES (?, ?)"));
    q.addBindValue(key);
    q.addBindValue(value);
    Exec(q, &error);
    return error;
}
