// SPDX-License-Identifier: GPL-3.0-or-later
// ProgressStore's figures for the progress window: the counts of now and today, the cards per
// vocabulary, the reviews and true retention of the last 30 days, and the forecast of due cards.
// Every figure is read here once; the chart's first forecast point and last review point are
// the same numbers as the figures of today.
#include "ProgressSql.h"
#include "ProgressStore.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

using namespace ProgressSql;

namespace {

constexpr int Days = ProgressStats::Days;

// The starts of the local days from 29 days ago to 30 days ahead: Edge(0) is today's start,
// Edge(1) tomorrow's. A day of a daylight-saving change is 23 or 25 hours long.
class DayEdges {
public:
    explicit DayEdges(qint64 nowMs)
        : today_(QDateTime::fromMSecsSinceEpoch(nowMs).toLocalTime().date()) {
        for (int k = 1 - Days; k <= Days; ++k) {
            edges_.push_back(today_.addDays(k).startOfDay().toMSecsSinceEpoch());
        }
    }
    qint64 Edge(int day) const { return edges_[static_cast<size_t>(day + Days - 1)]; }
    // The day (1 - Days ... Days - 1) holding ms, which lies within the edges.
    int DayOf(qint64 ms) const {
        const auto at = std::upper_bound(edges_.begin(), edges_.end(), ms);
        return static_cast<int>(at - edges_.begin()) - Days;
    }

private:
    QDate today_;
    std::vector<qint64> edges_;
};

bool ReadCards(QSqlQuery& q, qint64 now, const DayEdges& days, ProgressStats& stats,
               ProgressError* error) {
    q.prepare(QStringLiteral("SELECT vocabulary, count(*),"
                             " sum(CASE WHEN state = ? THEN 1 ELSE 0 END),"
                             " sum(CASE WHEN due <= ? THEN 1 ELSE 0 END),"
                             " sum(CASE WHEN first_review >= ? AND first_review < ? THEN 1 ELSE 0"
                             " END) FROM cards GROUP BY vocabulary ORDER BY vocabulary"));
    q.addBindValue(static_cast<int>(CardState::Review));
    q.addBindValue(now);
    q.addBindValue(days.Edge(0));
    q.addBindValue(days.Edge(1));
    if (!Exec(q, error)) {
        return false;
    }
    while (q.next()) {
        const VocabularyProgress one{q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt()};
        stats.PerVocabulary.push_back(one);
        stats.Learned += one.Learned;
        stats.DueNow += q.value(3).toInt();
        stats.NewToday += q.value(4).toInt();
    }
    return true;
}

// The answers per day of the last 30 days and the true retention over them.
bool ReadReviews(QSqlQuery& q, const DayEdges& days, ProgressStats& stats, ProgressError* error) {
    q.prepare(QStringLiteral("SELECT reviewed_at, state, rating FROM review_log"
                             " WHERE reviewed_at >= ? AND reviewed_at < ?"));
    q.addBindValue(days.Edge(1 - Days));
    q.addBindValue(days.Edge(1));
    if (!Exec(q, error)) {
        return false;
    }
    while (q.next()) {
        const int day = days.DayOf(q.value(0).toLongLong());
        ++stats.ReviewsPerDay[static_cast<size_t>(day + Days - 1)];
        if (q.value(1).toInt() == static_cast<int>(CardState::Review)) {
            ++stats.RetentionReviews;
            stats.RetentionPassed += q.value(2).toInt() > 1 ? 1 : 0;
        }
    }
    if (stats.RetentionReviews > 0) {
        stats.TrueRetention = static_cast<double>(stats.RetentionPassed) / stats.RetentionReviews;
    }
    stats.ReviewsToday = stats.ReviewsPerDay.back();
    return true;
}

// The cards due on each of the next 30 days, the overdue ones on today.
bool ReadForecast(QSqlQuery& q, const DayEdges& days, ProgressStats& stats, ProgressError* error) {
    q.prepare(QStringLiteral("SELECT due, count(*) FROM cards WHERE due < ? GROUP BY due"));
    q.addBindValue(days.Edge(Days));
    if (!Exec(q, error)) {
        return false;
    }
    while (q.next()) {
        const int day = std::max(0, days.DayOf(q.value(0).toLongLong()));
        stats.DueForecast[static_cast<size_t>(day)] += q.value(1).toInt();
    }
    stats.DueToday = stats.DueForecast.front();
    return true;
}

} // namespace

ProgressStats ProgressStore::Stats(qint64 nowMs, ProgressError* error) {
    ProgressStats stats;
    stats.ReviewsPerDay.assign(Days, 0);
    stats.DueForecast.assign(Days, 0);
    const DayEdges days(nowMs);
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    // Each step stops at the first failure with its error, keeping the figures read so far.
    if (ReadCards(q, nowMs, days, stats, error) && ReadReviews(q, days, stats, error) &&
        ReadForecast(q, days, stats, error)) {
        SetError(error, {});
    }
    return stats;
}

qint64 LocalDayStartMs(qint64 nowMs) {
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(nowMs).toLocalTime();
    return local.date().startOfDay().toMSecsSinceEpoch();
}
