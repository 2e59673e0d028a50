// SPDX-License-Identifier: GPL-3.0-or-later
// ProgressStore's review log as a whole: reading it for an export, and adding an import's
// answers with the cards of every word touched rebuilt from its log.
#include "ProgressSql.h"
#include "ProgressStore.h"

#include <QSqlQuery>
#include <QVariant>

#include <set>

using namespace ProgressSql;
using Code = ProgressError::Code;

// Treats the review log as the source and the cards as its result. An import checks its entries,
// inserts them in one transaction, notes which words gained an answer, and then replays the whole
// log of each such word through the scheduler to write its card. Replaying is needed because an
// imported answer may be older than answers already logged, and each state depends on the one
// before it. Log and cards are committed together or not at all.
std::vector<ReviewEntry> ProgressStore::ReviewLog(ProgressError* error) {
    std::vector<ReviewEntry> entries;
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT vocabulary, word, rating, reviewed_at FROM review_log"
                               " ORDER BY reviewed_at, vocabulary, word"))) {
        SetError(error, FromSql(q.lastError()));
        return entries;
    }
    while (q.next()) {
        entries.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(),
                           q.value(3).toLongLong()});
    }
    return entries;
}

ProgressError ProgressStore::RebuildCard(const QString& vocabulary, const QString& word) {
    ProgressError error;
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT rating, reviewed_at FROM review_log"
                             " WHERE vocabulary = ? AND word = ? ORDER BY reviewed_at"));
    q.addBindValue(vocabulary);
    q.addBindValue(word);
    if (!Exec(q, &error)) {
        return error;
    }
    // The answers are copied out and the query finished before the loop below updates the same
    // rows of review_log, so no read is open on the table while it changes.
    std::vector<std::pair<int, qint64>> answers;
    while (q.next()) {
        answers.emplace_back(q.value(0).toInt(), q.value(1).toLongLong());
    }
    q.finish();
    // No answers means nothing to replay: the card row stays untouched and this is no error.
    if (answers.empty()) {
        return {};
    }
    QSqlQuery state(db_);
    state.prepare(QStringLiteral("UPDATE review_log SET state = ? WHERE vocabulary = ?"
                                 " AND word = ? AND reviewed_at = ?"));
    FsrsCard card;
    for (const auto& [rating, at] : answers) {
        // The log stores the state the card had before the answer, so it is bound before Review
        // runs: the first answer gets New (0), and the second gets Learning (1) if the first left
        // the card on a learning step.
        state.addBindValue(static_cast<int>(card.State));
        state.addBindValue(vocabulary);
        state.addBindValue(word);
        state.addBindValue(at);
        if (!Exec(state, &error)) {
            return error;
        }
        card = scheduler_.Review(card, static_cast<ReviewRating>(rating), at);
    }
    WriteCard(db_, vocabulary, word, card, answers.front().second, &error);
    return error;
}

namespace {
constexpr size_t ProgressEvery = 4096;

// Whether the log already holds another rating for this answer's millisecond.
bool Conflicts(QSqlDatabase& db, const ReviewEntry& e) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT rating FROM review_log WHERE vocabulary = ? AND word = ?"
                             " AND reviewed_at = ?"));
    q.addBindValue(e.Vocabulary);
    q.addBindValue(e.Word);
    q.addBindValue(e.ReviewedAt);
    return q.exec() && q.next() && q.value(0).toInt() != e.Rating;
}
} // namespace

int ProgressStore::AddReviews(const std::vector<ReviewEntry>& entries, ProgressError* error,
                              ReviewImportControl* control) {
    // All entries are checked before the transaction begins, so one bad entry refuses the whole
    // import with nothing written.
    for (const ReviewEntry& e : entries) {
        if (!FsrsScheduler::IsRating(e.Rating) || e.Word.isEmpty() || e.Vocabulary.isEmpty()) {
            SetError(error, {Code::BadInput, e.Word});
            return 0;
        }
    }
    Transaction tx(db_);
    if (tx.Error()) {
        SetError(error, tx.Error());
        return 0;
    }
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("INSERT OR IGNORE INTO review_log (vocabulary, word, rating,"
                             " reviewed_at) VALUES (?, ?, ?, ?)"));
    // A set, so that a word with many new answers is rebuilt once, after the last insert.
    std::set<std::pair<QString, QString>> touched;
    int added = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const ReviewEntry& e = entries[i];
        // Runs at entry 0 and then every 4096: 10000 entries report 0, 4096 and 8192.
        if (control && i % ProgressEvery == 0) {
            if (control->Stop && control->Stop->load()) {
                control->Stopped = true;
                // A stop is no error: the caller tells it from an import that added nothing by
                // Stopped.
                SetError(error, {});
                return 0; // rolled back
            }
            if (control->Progress)
                control->Progress(qint64(i), qint64(entries.size()));
        }
        q.addBindValue(e.Vocabulary);
        q.addBindValue(e.Word);
        q.addBindValue(e.Rating);
        q.addBindValue(e.ReviewedAt);
        if (!Exec(q, error)) {
            return 0;
        }
        if (q.numRowsAffected() > 0) {
            ++added;
            touched.emplace(e.Vocabulary, e.Word);
        } else if (control && Conflicts(db_, e)) {
            // The logged rating stands. With 3 in the log and 4 imported for the same millisecond
            // this counts one conflict; an equal rating is a plain duplicate.
            ++control->Conflicts;
        }
    }
    for (const auto& [vocabulary, word] : touched) {
        if (ProgressError rebuilt = RebuildCard(vocabulary, word)) {
            SetError(error, rebuilt);
            return 0;
        }
    }
    if (ProgressError commit = tx.Commit()) {
        SetError(error, commit);
        return 0;
    }
    SetError(error, {});
    return added;
}
