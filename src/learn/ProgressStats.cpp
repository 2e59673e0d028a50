// ProgressStore's figures for the progress window: today's counts, the learned words, the
// reviews and true retention of the last 30 days, and the forecast of due cards.
#include "ProgressSql.h"
#include "ProgressStore.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>

using namespace ProgressSql;

namespace {

constexpr qint64 Day = FsrsScheduler::DayMs;
constexpr int Days = 30;

// The local day [Start, End) the figures are for.
struct Today {
    qint64 Start = 0;
    qint64 End = 0;
};

bool ReadTodayCounts(QSqlQuery& q, Today today, ProgressStats& stats, ProgressError* error) {
    q.prepare(QStringLiteral("SELECT (SELECT count(*) FROM cards WHERE due < ?),"
                             " (SELECT count(*) FROM cards WHERE first_review >= ?"
                             " AND first_review < ?)"));
    q.addBindValue(today.End);
    q.addBindValue(today.Start);
    q.addBindValue(today.End);
    if (!Exec(q, error) || !q.next()) {
        return false;
    }
    stats.DueToday = q.value(0).toInt();
    stats.NewToday = q.value(1).toInt();
    return true;
}

bool ReadLearned(QSqlQuery& q, ProgressStats& stats, ProgressError* error) {
    q.prepare(QStringLiteral("SELECT vocabulary, count(*) FROM cards WHERE state = ?"
                             " GROUP BY vocabulary ORDER BY vocabulary"));
    q.addBindValue(static_cast<int>(CardState::Review));
    if (!Exec(q, error)) {
        return false;
    }
    while (q.next()) {
        stats.LearnedPerVocabulary.emplace_back(q.value(0).toString(), q.value(1).toInt());
    }
    return true;
}

// The answers per day of the last 30 days and the true retention over them.
bool ReadReviews(QSqlQuery& q, Today today, ProgressStats& stats, ProgressError* error) {
    const qint64 windowStart = today.Start - (Days - 1) * Day;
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
    q.addBindValue(today.End);
    if (!Exec(q, error)) {
        return false;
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
    return true;
}

// The cards due on each of the next 30 days, the overdue ones on today.
bool ReadForecast(QSqlQuery& q, Today today, ProgressStats& stats, ProgressError* error) {
    q.prepare(QStringLiteral("SELECT CASE WHEN due < ? THEN 0 ELSE (due - ?) / ? END,"
                             " count(*) FROM cards WHERE due < ? GROUP BY 1"));
    q.addBindValue(today.End);
    q.addBindValue(today.Start);
    q.addBindValue(Day);
    q.addBindValue(today.Start + Days * Day);
    if (!Exec(q, error)) {
        return false;
    }
    while (q.next()) {
        const int day = q.value(0).toInt();
        if (day >= 0 && day < Days) {
            stats.DueForecast[static_cast<size_t>(day)] = q.value(1).toInt();
        }
    }
    return true;
}

} // namespace

ProgressStats ProgressStore::Stats(qint64 dayStartMs, ProgressError* error) {
    ProgressStats stats;
    stats.ReviewsPerDay.assign(Days, 0);
    stats.DueForecast.assign(Days, 0);
    const Today today{dayStartMs, dayStartMs + Day};
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    // Each step stops at the first failure with its error, keeping the figures read so far.
    if (ReadTodayCounts(q, today, stats, error) && ReadLearned(q, stats, error) &&
        ReadReviews(q, today, stats, error) && ReadForecast(q, today, stats, error)) {
        SetError(error, {});
    }
    return stats;
}

qint64 LocalDayStartMs(qint64 nowMs) {
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(nowMs).toLocalTime();
    return local.date().startOfDay().toMSecsSinceEpoch();
}
