// SPDX-License-Identifier: GPL-3.0-or-later
// The FSRS-6 formulas; docs/spaced-repetition.md gives them with their source.
#include "FsrsScheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double MinStability = 0.001;
constexpr double MinDifficulty = 1.0;
constexpr double MaxDifficulty = 10.0;

double ClampStability(double s) {
    return std::max(s, MinStability);
}
double ClampDifficulty(double d) {
    return std::clamp(d, MinDifficulty, MaxDifficulty);
}

// e to the power x, computed the way the published implementation does it so that the
// last bits agree with its tables.
double ExpE(double x) {
    return std::pow(std::numbers::e, x);
}

// Times and intervals added or taken apart saturate at the ends of the range: a time read
// from an outside file never wraps round into the past.
qint64 SaturatingAdd(qint64 a, qint64 b) {
    qint64 sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) {
        return sum;
    }
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}
qint64 SaturatingSub(qint64 a, qint64 b) {
    qint64 diff = 0;
    if (!__builtin_sub_overflow(a, b, &diff)) {
        return diff;
    }
    return b < 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

// Whole days elapsed, rounded down (toward minus infinity, so a clock that went backwards
// counts as the same day).
qint64 ElapsedDays(qint64 fromMs, qint64 toMs) {
    const qint64 diff = SaturatingSub(toMs, fromMs);
    qint64 days = diff / FsrsScheduler::DayMs;
    if (diff % FsrsScheduler::DayMs != 0 && diff < 0) {
        --days;
    }
    return days;
}

// Rounds half to even, as the reference does when it turns an interval into whole days.
double RoundHalfEven(double x) {
    const double lower = std::floor(x);
    const double diff = x - lower;
    if (diff > 0.5) {
        return lower + 1;
    }
    if (diff < 0.5) {
        return lower;
    }
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1;
}

int Grade(ReviewRating rating) {
    return static_cast<int>(rating);
}

} // namespace

FsrsScheduler::FsrsScheduler() : FsrsScheduler(Options{}) {}

FsrsScheduler::FsrsScheduler(Options options) : options_(std::move(options)) {
    decay_ = -W(20);
    factor_ = std::pow(0.9, 1.0 / decay_) - 1.0;
}

double FsrsScheduler::Retrievability(const FsrsCard& card, qint64 nowMs) const {
    if (card.State == CardState::New || card.Stability <= 0) {
        return 0;
    }
    const auto days = static_cast<double>(std::max<qint64>(0, ElapsedDays(card.LastReview, nowMs)));
    return std::pow(1.0 + factor_ * days / card.Stability, decay_);
}

int FsrsScheduler::NextIntervalDays(double stability) const {
    const double interval =
        (stability / factor_) * (std::pow(options_.DesiredRetention, 1.0 / decay_) - 1.0);
    // A stability read from a damaged or foreign file may be no number at all.
    const double days =
        std::isnan(interval)
            ? 1.0
            : std::clamp(RoundHalfEven(interval), 1.0,
                         static_cast<double>(std::max(1, options_.MaximumIntervalDays)));
    return static_cast<int>(days);
}

double FsrsScheduler::InitialStability(ReviewRating rating) const {
    return ClampStability(W(Grade(rating) - 1));
}

double FsrsScheduler::InitialDifficulty(ReviewRating rating, bool clamp) const {
    const double d = W(4) - ExpE(W(5) * (Grade(rating) - 1)) + 1.0;
    return clamp ? ClampDifficulty(d) : d;
}

double FsrsScheduler::NextDifficulty(double difficulty, ReviewRating rating) const {
    const double delta = -(W(6) * (Grade(rating) - 3));
    // Linear damping: the step shrinks as the difficulty nears 10.
    const double damped = difficulty + (10.0 - difficulty) * delta / 9.0;
    // Mean reversion toward the difficulty of a first Easy.
    const double reverted =
        W(7) * InitialDifficulty(ReviewRating::Easy, false) + (1.0 - W(7)) * damped;
    return ClampDifficulty(reverted);
}

double FsrsScheduler::ShortTermStability(double stability, ReviewRating rating) const {
    double increase = ExpE(W(17) * (Grade(rating) - 3 + W(18))) * std::pow(stability, -W(19));
    if (rating == ReviewRating::Good || rating == ReviewRating::Easy) {
        increase = std::max(increase, 1.0);
    }
    return ClampStability(stability * increase);
}

double FsrsScheduler::NextStability(const FsrsCard& card, ReviewRating rating, qint64 nowMs) const {
    const double d = card.Difficulty;
    const double s = card.Stability;
    const double r = Retrievability(card, nowMs);
    double next = 0;
    if (rating == ReviewRating::Again) {
        const double longTerm = W(11) * std::pow(d, -W(12)) * (std::pow(s + 1.0, W(13)) - 1.0) *
                                ExpE((1.0 - r) * W(14));
        const double shortTerm = s / ExpE(W(17) * W(18));
        next = std::min(longTerm, shortTerm);
    } else {
        const double hardPenalty = rating == ReviewRating::Hard ? W(15) : 1.0;
        const double easyBonus = rating == ReviewRating::Easy ? W(16) : 1.0;
        next = s * (1.0 + ExpE(W(8)) * (11.0 - d) * std::pow(s, -W(9)) *
                              (ExpE((1.0 - r) * W(10)) - 1.0) * hardPenalty * easyBonus);
    }
    return ClampStability(next);
}

qint64 FsrsScheduler::StepInterval(FsrsCard& card, ReviewRating rating,
                                   const std::vector<qint64>& steps) const {
    const auto count = static_cast<int>(steps.size());
    // A step read from a damaged or foreign file may be negative: such a card starts the steps
    // again rather than reading before them.
    card.Step = std::max(card.Step, 0);
    const auto toReview = [&] {
        card.State = CardState::Review;
        card.Step = 0;
        return NextIntervalDays(card.Stability) * DayMs;
    };
    // A card left on a step that no longer exists (the steps were shortened) graduates.
    if (count == 0 || (card.Step >= count && rating != ReviewRating::Again)) {
        return toReview();
    }
    switch (rating) {
    case ReviewRating::Again:
        card.Step = 0;
        return steps[0];
    case ReviewRating::Hard:
        if (card.Step == 0 && count == 1) {
            return std::llround(static_cast<double>(steps[0]) * 1.5);
        }
        if (card.Step == 0) {
            return std::llround(static_cast<double>(steps[0]) / 2.0 +
                                static_cast<double>(steps[1]) / 2.0);
        }
        return steps[static_cast<size_t>(card.Step)];
    case ReviewRating::Good:
        if (card.Step + 1 >= count) {
            return toReview();
        }
        ++card.Step;
        return steps[static_cast<size_t>(card.Step)];
    case ReviewRating::Easy:
        return toReview();
    }
    return toReview();
}

FsrsCard FsrsScheduler::Review(const FsrsCard& card, ReviewRating rating, qint64 nowMs) const {
    FsrsCard next = card;
    const bool sameDay = card.State != CardState::New && ElapsedDays(card.LastReview, nowMs) < 1;
    qint64 interval = 0;
    switch (card.State) {
    case CardState::New:
        next.State = CardState::Learning;
        next.Step = 0;
        next.Stability = InitialStability(rating);
        next.Difficulty = InitialDifficulty(rating, true);
        interval = StepInterval(next, rating, options_.LearningStepsMs);
        break;
    case CardState::Learning:
    case CardState::Relearning:
        next.Stability = sameDay ? ShortTermStability(card.Stability, rating)
                                 : NextStability(card, rating, nowMs);
        next.Difficulty = NextDifficulty(card.Difficulty, rating);
        interval = StepInterval(next, rating,
                                card.State == CardState::Learning ? options_.LearningStepsMs
                                                                  : options_.RelearningStepsMs);
        break;
    case CardState::Review:
        next.Stability = sameDay ? ShortTermStability(card.Stability, rating)
                                 : NextStability(card, rating, nowMs);
        next.Difficulty = NextDifficulty(card.Difficulty, rating);
        if (rating == ReviewRating::Again) {
            next.Lapses =
                next.Lapses < std::numeric_limits<int>::max() ? next.Lapses + 1 : next.Lapses;
            if (!options_.RelearningStepsMs.empty()) {
                next.State = CardState::Relearning;
                next.Step = 0;
                interval = options_.RelearningStepsMs[0];
                break;
            }
        }
        interval = NextIntervalDays(next.Stability) * DayMs;
        break;
    }
    next.Reps = next.Reps < std::numeric_limits<int>::max() ? next.Reps + 1 : next.Reps;
    next.Due = SaturatingAdd(nowMs, interval);
    next.LastReview = nowMs;
    return next;
}
