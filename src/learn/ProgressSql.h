// SPDX-License-Identifier: GPL-3.0-or-later
// ProgressSql: what the parts of the progress store share: SQLite's errors as the store's, the
// transaction that rolls back unless committed, and the card row.
#pragma once

#include "ProgressStore.h"

#include <QSqlError>
#include <QSqlQuery>

namespace ProgressSql {

// The card columns in the order CardFrom reads them.
extern const QString CardColumns;

ProgressError FromSql(const QSqlError& error);
// Sets *out when there is one.
void SetError(ProgressError* out, ProgressError error);
// The card in the CardColumns that start at column first.
FsrsCard CardFrom(const QSqlQuery& q, int first);
// Runs a prepared query; false with the error in *error.
bool Exec(QSqlQuery& q, ProgressError* error);
// Inserts or replaces a word's card.
bool WriteCard(QSqlDatabase& db, const QString& vocabulary, const QString& word,
               const FsrsCard& card, qint64 firstReview, ProgressError* error);

// A transaction that rolls back unless committed, so that every early return leaves the
// database as it was.
class Transaction {
public:
    explicit Transaction(QSqlDatabase& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    const ProgressError& Error() const { return error_; }
    ProgressError Commit();

private:
    QSqlDatabase& db_;
    bool open_ = false;
    ProgressError error_;
};

} // namespace ProgressSql
