// SPDX-License-Identifier: GPL-3.0-or-later
// ProgressSql: SQLite's errors as the store's, the transaction, and the card row.
#include "ProgressSql.h"

#include <QSqlError>
#include <QVariant>

#include <algorithm>

namespace ProgressSql {

using Code = ProgressError::Code;

// Turns SQLite results into the store's own types and holds the write transaction that the store's
// changes run in. CardFrom reads the columns by position, so their order here and its offsets must
// change together. Exec and WriteCard report failures through FromSql, and a Transaction that is
// destroyed without a successful Commit rolls back, so a caller can simply return on an error.
const QString CardColumns =
    QStringLiteral("state, step, due, stability, difficulty, reps, lapses, last_review");

ProgressError FromSql(const QSqlError& error) {
    bool ok = false;
    const int native = error.nativeErrorCode().toInt(&ok);
    const QString text = error.text();
    if (!ok) {
        return {Code::Failed, text};
    }
    // Extended codes keep the primary one in the low byte: 261 is 5 + 256, so it is read as 5 and
    // gives Locked.
    switch (native & 0xff) { // the primary result code of SQLite
    case 5:                  // SQLITE_BUSY
    case 6:                  // SQLITE_LOCKED
        return {Code::Locked, text};
    case 8: // SQLITE_READONLY
        return {Code::ReadOnly, text};
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return {Code::Damaged, text};
    default:
        return {Code::Failed, text};
    }
}

void SetError(ProgressError* out, ProgressError error) {
    // Callers may pass null when they do not want the error.
    if (out) {
        *out = std::move(error);
    }
}

FsrsCard CardFrom(const QSqlQuery& q, int first) {
    FsrsCard card;
    // A number outside the enum is pulled to its nearest end, so a stored 7 reads as Relearning
    // and -1 as New.
    card.State = static_cast<CardState>(std::clamp(q.value(first).toInt(), 0, 3));
    card.Step = q.value(first + 1).toInt();
    card.Due = q.value(first + 2).toLongLong();
    card.Stability = q.value(first + 3).toDouble();
    card.Difficulty = q.value(first + 4).toDouble();
    card.Reps = q.value(first + 5).toInt();
    card.Lapses = q.value(first + 6).toInt();
    card.LastReview = q.value(first + 7).toLongLong();
    return card;
}

Transaction::Transaction(QSqlDatabase& db) : db_(db) {
    QSqlQuery q(db_);
    // IMMEDIATE takes the write lock at once: the read of the card and the write of the
    // answer cannot be split by another writer.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        error_ = FromSql(q.lastError());
    } else {
        // Set only after BEGIN succeeded, so the destructor never rolls back a transaction that
        // this object did not start.
        open_ = true;
    }
}

Transaction::~Transaction() {
    if (open_) {
        QSqlQuery q(db_);
        q.exec(QStringLiteral("ROLLBACK"));
    }
}

ProgressError Transaction::Commit() {
    QSqlQuery q(db_);
    if (!q.exec(QStringLiteral("COMMIT"))) {
        return FromSql(q.lastError());
    }
    // Cleared only on success: after a failed COMMIT the destructor still rolls back and releases
    // the lock.
    open_ = false;
    return {};
}

bool Exec(QSqlQuery& q, ProgressError* error) {
    if (q.exec()) {
        return true;
    }
    SetError(error, FromSql(q.lastError()));
    return false;
}

bool WriteCard(QSqlDatabase& db, const QString& vocabulary, const QString& word,
               const FsrsCard& card, qint64 firstReview, ProgressError* error) {
    // One statement serves new and known words; excluded is the row the INSERT would have written.
    // first_review is overwritten too, so the caller must pass the word's earliest answer time on
    // each write.
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "INSERT INTO cards (vocabulary, word, state, step, due, stability, difficulty, reps,"
        " lapses, last_review, first_review) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
        " ON CONFLICT (vocabulary, word) DO UPDATE SET state = excluded.state,"
        " step = excluded.step, due = excluded.due, stability = excluded.stability,"
        " difficulty = excluded.difficulty, reps = excluded.reps, lapses = excluded.lapses,"
        " last_review = excluded.last_review, first_review = excluded.first_review"));
    // The values are bound by position and must follow the column list above.
    q.addBindValue(vocabulary);
    q.addBindValue(word);
    q.addBindValue(static_cast<int>(card.State));
    q.addBindValue(card.Step);
    q.addBindValue(card.Due);
    q.addBindValue(card.Stability);
    q.addBindValue(card.Difficulty);
    q.addBindValue(card.Reps);
    q.addBindValue(card.Lapses);
    q.addBindValue(card.LastReview);
    q.addBindValue(firstReview);
    return Exec(q, error);
}

} // namespace ProgressSql
