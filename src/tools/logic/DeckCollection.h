// SPDX-License-Identifier: GPL-3.0-or-later
// DeckCollection: an outside SQLite collection opened under limits. SQLite's own limits bound
// every value, row and statement; a progress handler ends a query that runs past its budget of
// steps, or at once when the caller asks to stop; tables read from must be plain tables.
#pragma once

#include <QString>

#include <sqlite3.h>

#include <atomic>
#include <utility>

struct CollectionGuard {
    // Virtual-machine steps a query may take. A real collection of 200,000 notes needs a few
    // million; a view over an endless query never ends without it.
    static constexpr long long StepBudget = 200'000'000;
    // No value (one note's fields) nor row is longer than this.
    static constexpr int MaxValueBytes = 64 << 20;

    const std::atomic<bool>* Stop = nullptr;
    long long Used = 0;
    bool Exhausted = false; // a query ran past StepBudget
    bool Stopped = false;   // Stop was set during a query
    void Restart() { Used = 0; }
};

// The collection opened read-only with the limits and the guard's handler in place; nullptr
// when SQLite cannot open it. The guard outlives the connection.
sqlite3* OpenGuardedCollection(const QString& path, CollectionGuard& guard);

// True when name is an ordinary table (not a view or a virtual table) none of whose columns
// is generated or hidden.
bool IsPlainTable(sqlite3* db, const char* name);

// One prepared statement of the collection, finalized with it.
class CollectionStatement {
public:
    CollectionStatement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) != SQLITE_OK)
            s_ = nullptr;
    }
    ~CollectionStatement() { sqlite3_finalize(s_); }
    CollectionStatement(const CollectionStatement&) = delete;
    CollectionStatement& operator=(const CollectionStatement&) = delete;
    bool Ok() const { return s_ != nullptr; }
    int Step() { return s_ ? sqlite3_step(s_) : SQLITE_ERROR; }
    void Bind(int at, qint64 value) { sqlite3_bind_int64(s_, at, value); }
    void BindText(int at, const char* text) {
        sqlite3_bind_text(s_, at, text, -1, SQLITE_TRANSIENT);
    }
    qint64 Int(int column) const { return sqlite3_column_int64(s_, column); }
    // The value's bytes (nullptr for NULL) and their number.
    std::pair<const char*, qsizetype> Bytes(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s_, column));
        return {text, text ? sqlite3_column_bytes(s_, column) : 0};
    }
    QString Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s_, column));
        return text ? QString::fromUtf8(text, sqlite3_column_bytes(s_, column)) : QString();
    }

private:
    sqlite3_stmt* s_ = nullptr;
};
