// SPDX-License-Identifier: GPL-3.0-or-later
// DeckCollection: SQLite's limits, the progress handler and the table check.
#include "DeckCollection.h"

#include <QFile>

#include <sqlite3.h>

namespace {
// How often (in virtual-machine steps) the handler looks at the budget and the stop flag.
constexpr int HandlerPeriod = 1000;

int OnProgress(void* context) {
    auto& guard = *static_cast<CollectionGuard*>(context);
    guard.Used += HandlerPeriod;
    if (guard.Stop && guard.Stop->load(std::memory_order_relaxed)) {
        guard.Stopped = true;
        return 1;
    }
    if (guard.Used > CollectionGuard::StepBudget) {
        guard.Exhausted = true;
        return 1;
    }
    return 0;
}

void SetLimits(sqlite3* db) {
    const struct {
        int Id;
        int Value;
    } limits[] = {
        {SQLITE_LIMIT_LENGTH, CollectionGuard::MaxValueBytes},
        {SQLITE_LIMIT_SQL_LENGTH, 64 << 10},
        {SQLITE_LIMIT_COLUMN, 200},
        {SQLITE_LIMIT_EXPR_DEPTH, 100},
        {SQLITE_LIMIT_COMPOUND_SELECT, 10},
        {SQLITE_LIMIT_VDBE_OP, 100'000},
        {SQLITE_LIMIT_FUNCTION_ARG, 8},
        {SQLITE_LIMIT_ATTACHED, 0},
        {SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 100},
        {SQLITE_LIMIT_VARIABLE_NUMBER, 100},
        {SQLITE_LIMIT_TRIGGER_DEPTH, 1},
    };
    for (const auto& limit : limits)
        sqlite3_limit(db, limit.Id, limit.Value);
}
} // namespace

sqlite3* OpenGuardedCollection(const QString& path, CollectionGuard& guard) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    // The collection comes from outside: no extensions, no functions called from its schema,
    // no writes through it, and bounds on what any query may hold or take.
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    SetLimits(db);
    sqlite3_progress_handler(db, HandlerPeriod, OnProgress, &guard);
    return db;
}

bool IsPlainTable(sqlite3* db, const char* name) {
    sqlite3_stmt* s = nullptr;
    // A virtual table is a table to sqlite_master; its statement tells it apart.
    if (sqlite3_prepare_v2(db,
                           "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"
                           " AND sql NOT LIKE 'CREATE VIRTUAL%'",
                           -1, &s, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_text(s, 1, name, -1, SQLITE_STATIC);
    const bool table = sqlite3_step(s) == SQLITE_ROW;
    sqlite3_finalize(s);
    if (!table)
        return false;
    // hidden: 1 for a hidden column of a virtual table, 2 and 3 for generated columns.
    if (sqlite3_prepare_v2(db, "SELECT count(*), sum(hidden <> 0) FROM pragma_table_xinfo(?)", -1,
                           &s, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_text(s, 1, name, -1, SQLITE_STATIC);
    const bool plain = sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int64(s, 0) > 0 &&
                       sqlite3_column_int64(s, 1) == 0;
    sqlite3_finalize(s);
    return plain;
}
