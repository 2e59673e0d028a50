// SPDX-License-Identifier: GPL-3.0-or-later
// The progress database: opening it safely, the schema, answers and the cards.
#include "ProgressStore.h"

#include "ProgressSql.h"
#include "ProgressSyncSql.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>
#include <set>

using namespace ProgressSql;
using Code = ProgressError::Code;

namespace {

// The schema. review_log is keyed by word and time, so that an import never adds an answer
// twice and a word's answers are read in order from the key alone; `state` is the card's
// state before the answer (the true retention counts answers to cards in Review).
const char* const SchemaStatements[] = {
    "CREATE TABLE review_log ("
    " vocabulary TEXT NOT NULL, word TEXT NOT NULL,"
    " rating INTEGER NOT NULL CHECK (rating BETWEEN 1 AND 4),"
    " reviewed_at INTEGER NOT NULL, state INTEGER NOT NULL DEFAULT 0,"
    " PRIMARY KEY (vocabulary, word, reviewed_at)) WITHOUT ROWID",
    "CREATE TABLE cards ("
    " vocabulary TEXT NOT NULL, word TEXT NOT NULL, state INTEGER NOT NULL,"
    " step INTEGER NOT NULL DEFAULT 0, due INTEGER NOT NULL, stability REAL NOT NULL,"
    " difficulty REAL NOT NULL, reps INTEGER NOT NULL, lapses INTEGER NOT NULL,"
    " last_review INTEGER NOT NULL, first_review INTEGER NOT NULL,"
    " PRIMARY KEY (vocabulary, word)) WITHOUT ROWID",
    "CREATE INDEX cards_due ON cards (vocabulary, due)",
};

// A file with a damaged page may still open and answer the schema's reads; written to, it
// would be damaged further. Checked before anything is written.
ProgressError QuickCheck(QSqlDatabase& db) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA quick_check(1)")) || !q.next()) {
        return FromSql(q.lastError());
    }
    if (q.value(0).toString() != QLatin1String("ok")) {
        return {Code::Damaged, q.value(0).toString()};
    }
    return {};
}

} // namespace

ProgressStore::ProgressStore(QString path, QString connection, FsrsScheduler scheduler)
    : path_(std::move(path)), connection_(std::move(connection)), scheduler_(std::move(scheduler)) {
}

ProgressStore::~ProgressStore() {
    if (db_.isValid()) {
        db_.close();
    }
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection_);
}

ProgressOpenResult ProgressStore::Open(const QString& path, FsrsScheduler scheduler) {
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        return {nullptr, {Code::Failed, QDir::toNativeSeparators(path)}};
    }
    if (info.exists() && !info.isWritable()) {
        return {nullptr, {Code::ReadOnly, QDir::toNativeSeparators(path)}};
    }
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder)) {
        return {nullptr, {Code::Failed, QDir::toNativeSeparators(folder)}};
    }
    // The write-ahead log and its index live beside the database.
    if (!QFileInfo(folder).isWritable()) {
        return {nullptr, {Code::ReadOnly, QDir::toNativeSeparators(folder)}};
    }

    static std::atomic<int> serial{0};
    const QString connection = QStringLiteral("lingtide-progress-%1").arg(++serial);
    std::unique_ptr<ProgressStore> store(
        new ProgressStore(info.absoluteFilePath(), connection, std::move(scheduler)));
    store->db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    if (!store->db_.isValid()) {
        return {nullptr, {Code::Failed, store->db_.lastError().text()}};
    }
    store->db_.setDatabaseName(store->path_);
    store->db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    if (!store->db_.open()) {
        return {nullptr, FromSql(store->db_.lastError())};
    }
    // Only a file that is not there or holds no byte is made into a new store: one with bytes
    // but no tables (a cut or damaged file) is left as it is.
    if (ProgressError error = store->Prepare(!info.exists() || info.size() == 0)) {
        return {nullptr, error};
    }
    return {std::move(store), {}};
}

ProgressError ProgressStore::Prepare(bool fresh) {
    QSqlQuery q(db_);
    // Read before writing anything: a file that is not ours stays byte for byte as it was.
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) {
        return FromSql(q.lastError());
    }
    const int version = q.value(0).toInt();
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        return FromSql(q.lastError());
    }
    std::set<QString> tables;
    while (q.next()) {
        tables.insert(q.value(0).toString());
    }
    const bool empty = fresh && version == 0 && tables.empty();
    if (!empty) {
        if (ProgressError damaged = QuickCheck(db_)) {
            return damaged;
        }
    }
    if (!empty && version != SchemaVersion) {
        return {Code::Incompatible, QStringLiteral("user_version %1").arg(version)};
    }
    if (!empty && (!tables.contains(QStringLiteral("cards")) ||
                   !tables.contains(QStringLiteral("review_log")))) {
        return {Code::Incompatible, QStringLiteral("tables missing")};
    }

    if (!q.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !q.next()) {
        return FromSql(q.lastError());
    }
    if (q.value(0).toString().compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0) {
        return {Code::ReadOnly, QStringLiteral("journal_mode ") + q.value(0).toString()};
    }
    // In WAL mode NORMAL survives a crash of the program (a kill loses nothing committed);
    // only a power cut may lose the last answers.
    if (!q.exec(QStringLiteral("PRAGMA synchronous = NORMAL"))) {
        return FromSql(q.lastError());
    }
    if (!empty) {
        return {};
    }
    Transaction tx(db_);
    if (tx.Error()) {
        return tx.Error();
    }
    for (const char* statement : SchemaStatements) {
        if (!q.exec(QString::fromLatin1(statement))) {
            return FromSql(q.lastError());
        }
    }
    if (!q.exec(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion))) {
        return FromSql(q.lastError());
    }
    return tx.Commit();
}

AnswerResult ProgressStore::Answer(const QString& vocabulary, const QString& word, int rating,
                                   qint64 nowMs) {
    if (!FsrsScheduler::IsRating(rating) || word.isEmpty() || vocabulary.isEmpty()) {
        return {{}, {Code::BadInput, QString::number(rating)}};
    }
    Transaction tx(db_);
    if (tx.Error()) {
        return {{}, tx.Error()};
    }
    ProgressError error;
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT ") + CardColumns +
              QStringLiteral(", first_review FROM cards WHERE vocabulary = ? AND word = ?"));
    q.addBindValue(vocabulary);
    q.addBindValue(word);
    if (!Exec(q, &error)) {
        return {{}, error};
    }
    FsrsCard card;
    qint64 firstReview = nowMs;
    if (q.next()) {
        card = CardFrom(q, 0);
        firstReview = std::min(q.value(8).toLongLong(), nowMs);
    }
    q.finish();
    // The answer is stamped now. Before the word's last answer (an imported answer of later
    // today, a clock set back) it goes into the log in its place and the card is replayed.
    const bool inOrder = nowMs > card.LastReview;
    if (!inOrder && !FreeTime(vocabulary, word, nowMs, &error)) {
        return {{}, error};
    }
    const FsrsCard next = scheduler_.Review(card, static_cast<ReviewRating>(rating), nowMs);

    const ReviewEntry entry{vocabulary, word, rating, nowMs};
    const std::optional<FsrsCard> stored =
        WriteAnswer(entry, card.State, next, firstReview, inOrder, &error);
    if (!stored) {
        return {{}, error};
    }
    if (ProgressError commit = tx.Commit()) {
        return {{}, commit};
    }
    if (answered_) {
        answered_(entry);
    }
    return {*stored, {}};
}

// The log row, the card (written, or replayed from the log when the answer is not the word's
// latest) and the sync queue's row, in the open transaction; the card as it now stands.
std::optional<FsrsCard> ProgressStore::WriteAnswer(const ReviewEntry& entry, CardState before,
                                                   const FsrsCard& next, qint64 firstReview,
                                                   bool inOrder, ProgressError* error) {
    QSqlQuery log(db_);
    log.prepare(QStringLiteral("INSERT INTO review_log (vocabulary, word, rating, reviewed_at,"
                               " state) VALUES (?, ?, ?, ?, ?)"));
    log.addBindValue(entry.Vocabulary);
    log.addBindValue(entry.Word);
    log.addBindValue(entry.Rating);
    log.addBindValue(entry.ReviewedAt);
    log.addBindValue(static_cast<int>(before));
    if (!Exec(log, error)) {
        return std::nullopt;
    }
    if (inOrder) {
        if (!WriteCard(db_, entry.Vocabulary, entry.Word, next, firstReview, error)) {
            return std::nullopt;
        }
    } else if (ProgressError rebuilt = RebuildCard(entry.Vocabulary, entry.Word)) {
        SetError(error, rebuilt);
        return std::nullopt;
    }
    if (syncQueue_ && !QueueForSync(db_, entry, error)) {
        return std::nullopt;
    }
    return inOrder ? std::optional<FsrsCard>(next) : Card(entry.Vocabulary, entry.Word, error);
}

bool ProgressStore::FreeTime(const QString& vocabulary, const QString& word, qint64& atMs,
                             ProgressError* error) {
    // Two answers of one word in one millisecond: the later one a millisecond on.
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT 1 FROM review_log WHERE vocabulary = ? AND word = ?"
                             " AND reviewed_at = ?"));
    for (int tries = 0; tries < 1000; ++tries, ++atMs) {
        q.addBindValue(vocabulary);
        q.addBindValue(word);
        q.addBindValue(atMs);
        if (!Exec(q, error)) {
            return false;
        }
        if (!q.next()) {
            return true;
        }
    }
    SetError(error, {Code::Failed, QStringLiteral("reviewed_at %1").arg(atMs)});
    return false;
}

std::optional<FsrsCard> ProgressStore::Card(const QString& vocabulary, const QString& word,
                                            ProgressError* error) {
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT ") + CardColumns +
              QStringLiteral(" FROM cards WHERE vocabulary = ? AND word = ?"));
    q.addBindValue(vocabulary);
    q.addBindValue(word);
    if (!Exec(q, error)) {
        return std::nullopt;
    }
    return q.next() ? CardFrom(q, 0) : FsrsCard{};
}

std::vector<std::pair<QString, FsrsCard>> ProgressStore::Cards(const QString& vocabulary,
                                                               ProgressError* error) {
    std::vector<std::pair<QString, FsrsCard>> cards;
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT word, ") + CardColumns +
              QStringLiteral(" FROM cards WHERE vocabulary = ?"));
    q.addBindValue(vocabulary);
    if (!Exec(q, error)) {
        return cards;
    }
    while (q.next()) {
        cards.emplace_back(q.value(0).toString(), CardFrom(q, 1));
    }
    return cards;
}

std::vector<qint64> ProgressStore::FirstReviews(const QString& vocabulary, ProgressError* error) {
    std::vector<qint64> times;
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT first_review FROM cards WHERE vocabulary = ?"));
    q.addBindValue(vocabulary);
    if (!Exec(q, error)) {
        return times;
    }
    while (q.next()) {
        times.push_back(q.value(0).toLongLong());
    }
    return times;
}

void ProgressStore::SetDesiredRetention(double retention) {
    if (retention == scheduler_.Settings().DesiredRetention)
        return;
    FsrsScheduler::Options options = scheduler_.Settings();
    options.DesiredRetention = retention;
    scheduler_ = FsrsScheduler(std::move(options));
}
