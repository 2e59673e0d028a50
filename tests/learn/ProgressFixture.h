// SPDX-License-Identifier: GPL-3.0-or-later
// ProgressFixture: a learner's answers over two weeks, in the learner's time zone (Shanghai,
// UTC+8), so that the local day and the UTC day differ: answers of every kind of card (new,
// learning, review, relearning) and two on either side of local midnight. The figures each
// test expects of it are written beside the answers.
#pragma once

#include "ProgressStore.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <ctime>

// Makes the process's local time the given zone while it lives.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
        : old_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone() {
        if (had_)
            qputenv("TZ", old_);
        else
            qunsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    QByteArray old_;
    bool had_;
};

namespace ProgressFixture {

inline constexpr char Zone[] = "Asia/Shanghai";

// Shanghai's local time on a day of 2026.
inline qint64 At(int month, int day, int hour, int minute, int second = 0) {
    return QDateTime(QDate(2026, month, day), QTime(hour, minute, second),
                     QTimeZone(QByteArrayLiteral("Asia/Shanghai")))
        .toMSecsSinceEpoch();
}

// "Now" for the figures: 4 March 2026, noon in Shanghai (04:00 UTC).
inline qint64 Now() {
    return At(3, 4, 12, 0);
}

struct Answer {
    const char* Vocabulary;
    const char* Word;
    int Rating;
    qint64 At;
};

inline std::vector<Answer> Answers() {
    return {
        // Review: learned with Easy, passed on its due day: due again in April.
        {"HSK 1", "爱", 4, At(2, 20, 9, 0)},
        {"HSK 1", "爱", 3, At(2, 28, 10, 0)},
        // Relearning: learned, then failed: overdue since 1 March 09:10.
        {"HSK 1", "白", 4, At(2, 20, 9, 0)},
        {"HSK 1", "白", 1, At(3, 1, 9, 0)},
        // Learning, first answered ten minutes before local midnight (the UTC day of 茶).
        {"HSK 1", "大", 3, At(3, 3, 23, 50)},
        // Learning, new today half an hour after local midnight (yesterday in UTC).
        {"HSK 1", "茶", 3, At(3, 4, 0, 30)},
        // Learning, new today, missed: due a minute later.
        {"HSK 1", "的", 1, At(3, 4, 11, 0)},
        // Review at once, new today: due in eight days.
        {"HSK 1", "饿", 4, At(3, 4, 11, 30)},
        // Learning, due exactly now: due now counts it.
        {"HSK 2", "吧", 3, At(3, 4, 11, 50)},
        // Learning, Hard: due half a minute after now, still today.
        {"HSK 2", "北京", 2, At(3, 4, 11, 55)},
    };
}

// Records the answers; false (with the failure) when the store refused one.
inline ::testing::AssertionResult Write(ProgressStore& store) {
    for (const Answer& a : Answers()) {
        const AnswerResult result = store.Answer(QString::fromUtf8(a.Vocabulary),
                                                 QString::fromUtf8(a.Word), a.Rating, a.At);
        if (result.Error)
            return ::testing::AssertionFailure()
                   << a.Word << ": " << result.Error.Detail.toStdString();
    }
    return ::testing::AssertionSuccess();
}

} // namespace ProgressFixture
