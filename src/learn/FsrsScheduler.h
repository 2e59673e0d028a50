// SPDX-License-Identifier: GPL-3.0-or-later
// FsrsScheduler: the FSRS-6 spaced-repetition scheduler, a pure function from a card, a rating
// and the time of the answer to the card's next state and due time.
#pragma once

#include <QtGlobal>

#include <array>
#include <vector>

// The learner's answer to one word.
enum class ReviewRating { Again = 1, Hard = 2, Good = 3, Easy = 4 };

// Where a card stands; the numbers are stored in the progress database.
enum class CardState { New = 0, Learning = 1, Review = 2, Relearning = 3 };

// What the scheduler knows of one word. Times are Unix milliseconds, UTC.
struct FsrsCard {
    CardState State = CardState::New;
    int Step = 0;          // the learning or relearning step the card is on; 0 otherwise
    double Stability = 0;  // days until recall falls to 90 %; 0 while New
    double Difficulty = 0; // 1 ... 10; 0 while New
    qint64 Due = 0;
    qint64 LastReview = 0; // 0 while New
    int Reps = 0;          // answers given
    int Lapses = 0;        // Again answers to a card in Review
    bool operator==(const FsrsCard&) const = default;
};

class FsrsScheduler {
public:
    static constexpr qint64 MinuteMs = 60'000;
    static constexpr qint64 DayMs = 86'400'000;
    static constexpr std::array<double, 21> DefaultWeights{
        0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
        1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

    struct Options {
        std::array<double, 21> Weights = DefaultWeights;
        double DesiredRetention = 0.9;
        int MaximumIntervalDays = 36500;
        std::vector<qint64> LearningStepsMs{1 * MinuteMs, 10 * MinuteMs};
        std::vector<qint64> RelearningStepsMs{10 * MinuteMs};
    };

    FsrsScheduler();
    explicit FsrsScheduler(Options options);

    // The card after the learner answered `rating` at `nowMs`. No fuzz: the same history
    // always gives the same schedule, so the cards can be rebuilt from the review log.
    FsrsCard Review(const FsrsCard& card, ReviewRating rating, qint64 nowMs) const;

    // The predicted probability of recall at `nowMs` (0 for a New card).
    double Retrievability(const FsrsCard& card, qint64 nowMs) const;
    // Whole days until recall falls to the desired retention, 1 ... MaximumIntervalDays.
    int NextIntervalDays(double stability) const;

    static bool IsRating(int value) { return value >= 1 && value <= 4; }
    const Options& Settings() const { return options_; }

private:
    double W(int i) const { return options_.Weights[static_cast<size_t>(i)]; }
    double InitialStability(ReviewRating rating) const;
    double InitialDifficulty(ReviewRating rating, bool clamp) const;
    double NextDifficulty(double difficulty, ReviewRating rating) const;
    double ShortTermStability(double stability, ReviewRating rating) const;
    double NextStability(const FsrsCard& card, ReviewRating rating, qint64 nowMs) const;
    // Learning and Relearning share their step logic; returns the interval in milliseconds
    // and moves the card to Review when the steps are done.
    qint64 StepInterval(FsrsCard& card, ReviewRating rating,
                        const std::vector<qint64>& steps) const;

    Options options_;
    double decay_;
    double factor_;
};
