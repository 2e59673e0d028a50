// The progress database: opening it safely, the schema, answers, imports and the figures.
#include "ProgressStore.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>
#include <set>

namespace {

using Code = ProgressError::Code;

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

const QString CardColumns =
    QStringLiteral("state, step, due, stability, difficulty, reps, lapses, last_review");

ProgressError FromSql(const QSqlError& error) {
    bool ok = false;
    const int native = error.nativeErrorCode().toInt(&ok);
    const QString text = error.text();
    if (!ok) {
        return {Code::Failed, text};
    }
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
    if (out) {
        *out = std::move(error);
    }
}

FsrsCard CardFrom(const QSqlQuery& q, int first) {
    FsrsCard card;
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

// A transaction that rolls back unless committed, so that every early return leaves the
// database as it was.
class Transaction {
public:
    explicit Transaction(QSqlDatabase& db) : db_(db) {
        QSqlQuery q(db_);
        // IMMEDIATE takes the write lock at once: the read of the card and the write of the
        // answer cannot be split by another writer.
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            error_ = FromSql(q.lastError());
        } else {
            open_ = true;
        }
    }
    ~Transaction() {
        if (open_) {
            QSqlQuery q(db_);
            q.exec(QStringLiteral("ROLLBACK"));
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    const ProgressError& Error() const { return error_; }
    ProgressError Commit() {
        QSqlQuery q(db_);
        if (!q.exec(QStringLiteral("COMMIT"))) {
            return FromSql(q.lastError());
        }
        open_ = false;
        return {};
    }

private:
    QSqlDatabase& db_;
    bool open_ = false;
    ProgressError error_;
};

bool Exec(QSqlQuery& q, ProgressError* error) {
    if (q.exec()) {
        return true;
    }
    SetError(error, FromSql(q.lastError()));
    return false;
}

bool WriteCard(QSqlDatabase& db, const QString& vocabulary, const QString& word,
               const FsrsCard& card, qint64 firstReview, ProgressError* error) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "INSERT INTO cards (vocabulary, word, state, step, due, stability, difficulty, reps,"
        " lapses, last_review, first_review) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
        " ON CONFLICT (vocabulary, word) DO UPDATE SET state = excluded.state,"
        " step = excluded.step, due = excluded.due, stability = excluded.stability,"
        " difficulty = excluded.difficulty, reps = excluded.reps, lapses = excluded.lapses,"
        " last_review = excluded.last_review, first_review = excluded.first_review"));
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
    if (ProgressError error = store->Prepare()) {
        return {nullptr, error};
    }
    return {std::move(store), {}};
}

ProgressError ProgressStore::Prepare() {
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
    const bool empty = version == 0 && tables.empty();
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
        firstReview = q.value(8).toLongLong();
        nowMs = std::max(nowMs, card.LastReview + 1);
    }
    q.finish();
    const FsrsCard next = scheduler_.Review(card, static_cast<ReviewRating>(rating), nowMs);

    QSqlQuery log(db_);
    log.prepare(QStringLiteral("INSERT INTO review_log (vocabulary, word, rating, reviewed_at,"
                               " state) VALUES (?, ?, ?, ?, ?)"));
    log.addBindValue(vocabulary);
    log.addBindValue(word);
    log.addBindValue(rating);
    log.addBindValue(nowMs);
    log.addBindValue(static_cast<int>(card.State));
    if (!Exec(log, &error) || !WriteCard(db_, vocabulary, word, next, firstReview, &error)) {
        return {{}, error};
    }
    if (ProgressError commit = tx.Commit()) {
        return {{}, commit};
    }
    return {next, {}};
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

ProgressStats ProgressStore::Stats(qint64 dayStartMs, ProgressError* error) {
    constexpr qint64 Day = FsrsScheduler::DayMs;
    constexpr int Days = 30;
    ProgressStats stats;
    stats.ReviewsPerDay.assign(Days, 0);
    stats.DueForecast.assign(Days, 0);
    const qint64 dayEnd = dayStartMs + Day;
    const qint64 windowStart = dayStartMs - (Days - 1) * Day;
    QSqlQuery q(db_);
    q.setForwardOnly(true);

    q.prepare(QStringLiteral("SELECT (SELECT count(*) FROM cards WHERE due < ?),"
                             " (SELECT count(*) FROM cards WHERE first_review >= ?"
                             " AND first_review < ?)"));
    q.addBindValue(dayEnd);
    q.addBindValue(dayStartMs);
    q.addBindValue(dayEnd);
    if (!Exec(q, error) || !q.next()) {
        return stats;
    }
    stats.DueToday = q.value(0).toInt();
    stats.NewToday = q.value(1).toInt();

    q.prepare(QStringLiteral("SELECT vocabulary, count(*) FROM cards WHERE state = ?"
                             " GROUP BY vocabulary ORDER BY vocabulary"));
    q.addBindValue(static_cast<int>(CardState::Review));
    if (!Exec(q, error)) {
        return stats;
    }
    while (q.next()) {
        stats.LearnedPerVocabulary.emplace_back(q.value(0).toString(), q.value(1).toInt());
    }

    q.prepare(QStringLiteral("SELECT (reviewed_at - ?) / ?, count(*),"
                             " sum(CASE WHEN state = ? THEN 1 ELSE 0 END),"
                             " sum(CASE WHEN state = ? AND rating > 1 THEN 1 ELSE 0 END)"
                             " FROM review_log WHERE reviewed_at >= ? AND reviewed_at < ?"
                             " GROUP BY 1"));
    q.addBindValue(windowStart);
    q.addBindValue(Day);
    q.addBindValue(static_cast<int>(CardState::Review));
    q.addBindValue(static_cast<int>(CardState::Review));
    q.addBindValue(windowStart);
    q.addBindValue(dayEnd);
    if (!Exec(q, error)) {
        return stats;
    }
    while (q.next()) {
        const int day = q.value(0).toInt();
        if (day >= 0 && day < Days) {
            stats.ReviewsPerDay[static_cast<size_t>(day)] = q.value(1).toInt();
        }
        stats.RetentionReviews += q.value(2).toInt();
        stats.RetentionPassed += q.value(3).toInt();
    }
    if (stats.RetentionReviews > 0) {
        stats.TrueRetention = static_cast<double>(stats.RetentionPassed) / stats.RetentionReviews;
    }

    q.prepare(QStringLiteral("SELECT CASE WHEN due < ? THEN 0 ELSE (due - ?) / ? END,"
                             " count(*) FROM cards WHERE due < ? GROUP BY 1"));
    q.addBindValue(dayEnd);
    q.addBindValue(dayStartMs);
    q.addBindValue(Day);
    q.addBindValue(dayStartMs + Days * Day);
    if (!Exec(q, error)) {
        return stats;
    }
    while (q.next()) {
        const int day = q.value(0).toInt();
        if (day >= 0 && day < Days) {
            stats.DueForecast[static_cast<size_t>(day)] = q.value(1).toInt();
        }
    }
    SetError(error, {});
    return stats;
}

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
    std::vector<std::pair<int, qint64>> answers;
    while (q.next()) {
        answers.emplace_back(q.value(0).toInt(), q.value(1).toLongLong());
    }
    q.finish();
    if (answers.empty()) {
        return {};
    }
    QSqlQuery state(db_);
    state.prepare(QStringLiteral("UPDATE review_log SET state = ? WHERE vocabulary = ?"
                                 " AND word = ? AND reviewed_at = ?"));
    FsrsCard card;
    for (const auto& [rating, at] : answers) {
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

int ProgressStore::AddReviews(const std::vector<ReviewEntry>& entries, ProgressError* error) {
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
    std::set<std::pair<QString, QString>> touched;
    int added = 0;
    for (const ReviewEntry& e : entries) {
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

qint64 LocalDayStartMs(qint64 nowMs) {
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(nowMs).toLocalTime();
    return local.date().startOfDay().toMSecsSinceEpoch();
}
