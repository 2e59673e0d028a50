// SPDX-License-Identifier: GPL-3.0-or-later
// The scheduler against a table computed by the published FSRS reference implementation.
#include "FsrsScheduler.h"

#include <gtest/gtest.h>

#include <QString>

#include <cmath>

namespace {

// Replays tables of answers through FsrsScheduler and compares the card after each answer with the
// expected due time, memory values and state. The scheduler takes a card, a rating and a time and
// returns the updated card, so the test carries the card from row to row and a row is only right
// after the rows above it in its sequence. Moving or dropping a row therefore breaks those that
// follow, while a new sequence name starts again from a fresh card. Two smaller tests cover what
// the table doesn't show directly: which answers count as lapses, and how a stability becomes a
// whole number of days.
struct Step {
    const char* Sequence; // the answers of one word, in order
    // Independent of the previous row's Due. In early_and_late the third answer comes at
    // 1704931800000 for a card due at 1704240600000, which is 691200000 ms or 8 days late.
    qint64 ReviewedAt;    // Unix ms, UTC
    // Cast straight to ReviewRating, so it must stay within 1 (Again), 2 (Hard), 3 (Good) and 4
    // (Easy).
    int Rating;
    // ReviewedAt plus either a step in minutes or whole days. The first Good adds 600000 ms, the
    // 10 minute step; the second adds 172800000 ms, 2 days, from a stability of 2.3065. A first
    // Hard adds 330000 ms, 5.5 minutes, halfway between the 1 and 10 minute steps.
    qint64 Due;
    // In days, given to six decimals, hence compared with a tolerance.
    double Stability;
    // FSRS keeps this between 1 and 10; the easy_to_max rows stay at the lower end.
    double Difficulty;
    CardState State;
    int Step; // the learning step, -1 once in Review
};

// Produced by py-fsrs 6.3.1 (open-spaced-repetition/py-fsrs, commit 3abe686) with
// Scheduler(enable_fuzzing=False) and otherwise its defaults, which are the values this
// program uses: the 21 default weights, retention 0.9, maximum interval 36500 days, learning
// steps 1 and 10 minutes, relearning step 10 minutes. Each word starts New on 2024-01-01
// 00:00 UTC and is answered either at its due time or some minutes after the last answer
// (early, late and same-day answers included).
const Step Reference[] = {
    // good_at_due
    {"good_at_due", 1704067200000, 3, 1704067800000, 2.306500, 2.118104, CardState::Learning, 1},
    {"good_at_due", 1704067800000, 3, 1704240600000, 2.306500, 2.111214, CardState::Review, -1},
    {"good_at_due", 1704240600000, 3, 1705191000000, 10.971048, 2.104331, CardState::Review, -1},
    {"good_at_due", 1705191000000, 3, 1709165400000, 46.316858, 2.097455, CardState::Review, -1},
    {"good_at_due", 1709165400000, 3, 1723248600000, 162.999816, 2.090586, CardState::Review, -1},
    {"good_at_due", 1723248600000, 3, 1766275800000, 497.876555, 2.083724, CardState::Review, -1},
    {"good_at_due", 1766275800000, 3, 1882743000000, 1347.918623, 2.076869, CardState::Review, -1},
    {"good_at_due", 1882743000000, 3, 2167776600000, 3298.645610, 2.070020, CardState::Review, -1},
    {"good_at_due", 2167776600000, 3, 2808432600000, 7414.533388, 2.063179, CardState::Review, -1},
    {"good_at_due", 2808432600000, 3, 4147978200000, 15504.174195, 2.056344, CardState::Review, -1},
    // again_again_then_good
    {"again_again_then_good", 1704067200000, 1, 1704067260000, 0.212000, 6.413300,
     CardState::Learning, 0},
    {"again_again_then_good", 1704067260000, 1, 1704067320000, 0.083357, 8.806304,
     CardState::Learning, 0},
    {"again_again_then_good", 1704067320000, 3, 1704067920000, 0.103141, 8.792727,
     CardState::Learning, 1},
    {"again_again_then_good", 1704067920000, 3, 1704154320000, 0.125844, 8.779162,
     CardState::Review, -1},
    {"again_again_then_good", 1704154320000, 3, 1704240720000, 0.778961, 8.765611,
     CardState::Review, -1},
    {"again_again_then_good", 1704240720000, 3, 1704413520000, 1.941503, 8.752074,
     CardState::Review, -1},
    {"again_again_then_good", 1704413520000, 3, 1704759120000, 4.091795, 8.738550,
     CardState::Review, -1},
    // easy_lapse_relearn
    {"easy_lapse_relearn", 1704067200000, 4, 1704758400000, 8.295600, 1.000000, CardState::Review,
     -1},
    {"easy_lapse_relearn", 1704758400000, 3, 1708128000000, 38.905150, 1.000000, CardState::Review,
     -1},
    {"easy_lapse_relearn", 1708128000000, 3, 1721347200000, 153.000066, 1.000000, CardState::Review,
     -1},
    {"easy_lapse_relearn", 1721347200000, 1, 1721347800000, 4.826815, 7.026990,
     CardState::Relearning, 0},
    {"easy_lapse_relearn", 1721347800000, 2, 1721348700000, 2.658020, 8.011606,
     CardState::Relearning, 0},
    {"easy_lapse_relearn", 1721348700000, 3, 1721607900000, 2.658020, 7.998822, CardState::Review,
     -1},
    {"easy_lapse_relearn", 1721607900000, 3, 1722212700000, 6.635015, 7.986052, CardState::Review,
     -1},
    {"easy_lapse_relearn", 1722212700000, 1, 1722213300000, 1.094479, 9.323257,
     CardState::Relearning, 0},
    {"easy_lapse_relearn", 1722213300000, 4, 1722386100000, 1.966615, 9.082350, CardState::Review,
     -1},
    {"easy_lapse_relearn", 1722386100000, 3, 1722731700000, 3.803867, 9.068496, CardState::Review,
     -1},
    // hard_steps
    {"hard_steps", 1704067200000, 2, 1704067530000, 1.293100, 5.112171, CardState::Learning, 0},
    {"hard_steps", 1704067530000, 2, 1704067860000, 0.776549, 6.740460, CardState::Learning, 0},
    {"hard_steps", 1704067860000, 2, 1704068190000, 0.482257, 7.821393, CardState::Learning, 0},
    {"hard_steps", 1704068190000, 3, 1704068790000, 0.531626, 7.808800, CardState::Learning, 1},
    {"hard_steps", 1704068790000, 2, 1704069390000, 0.338488, 8.530608, CardState::Learning, 1},
    {"hard_steps", 1704069390000, 2, 1704069990000, 0.222015, 9.009777, CardState::Learning, 1},
    {"hard_steps", 1704069990000, 3, 1704156390000, 0.257559, 8.995996, CardState::Review, -1},
    {"hard_steps", 1704156390000, 4, 1704329190000, 1.728474, 8.645733, CardState::Review, -1},
    // early_and_late
    {"early_and_late", 1704067200000, 3, 1704067800000, 2.306500, 2.118104, CardState::Learning, 1},
    {"early_and_late", 1704067800000, 3, 1704240600000, 2.306500, 2.111214, CardState::Review, -1},
    {"early_and_late", 1704931800000, 3, 1707091800000, 25.126408, 2.104331, CardState::Review, -1},
    {"early_and_late", 1704949800000, 3, 1707109800000, 25.126408, 2.097455, CardState::Review, -1},
    {"early_and_late", 1708405800000, 1, 1708406400000, 2.404713, 7.387716, CardState::Relearning,
     0},
    {"early_and_late", 1708405980000, 3, 1708578780000, 2.404713, 7.375556, CardState::Review, -1},
    {"early_and_late", 1708578780000, 3, 1709097180000, 5.951323, 7.363409, CardState::Review, -1},
    {"early_and_late", 1725858780000, 2, 1728537180000, 30.864659, 8.234937, CardState::Review, -1},
    // easy_to_max
    {"easy_to_max", 1704067200000, 4, 1704758400000, 8.295600, 1.000000, CardState::Review, -1},
    {"easy_to_max", 1704758400000, 4, 1710460800000, 65.624226, 1.000000, CardState::Review, -1},
    {"easy_to_max", 1710460800000, 4, 1744761600000, 396.775023, 1.000000, CardState::Review, -1},
    {"easy_to_max", 1744761600000, 4, 1906761600000, 1874.916955, 1.000000, CardState::Review, -1},
    {"easy_to_max", 1906761600000, 4, 2534457600000, 7265.432895, 1.000000, CardState::Review, -1},
    {"easy_to_max", 2534457600000, 4, 4602268800000, 23932.922500, 1.000000, CardState::Review, -1},
    {"easy_to_max", 4602268800000, 4, 7755868800000, 68949.182201, 1.000000, CardState::Review, -1},
    {"easy_to_max", 7755868800000, 4, 10909468800000, 135806.986507, 1.000000, CardState::Review,
     -1},
    {"easy_to_max", 10909468800000, 4, 14063068800000, 201827.876618, 1.000000, CardState::Review,
     -1},
    {"easy_to_max", 14063068800000, 4, 17216668800000, 266005.835663, 1.000000, CardState::Review,
     -1},
    {"easy_to_max", 17216668800000, 4, 20370268800000, 328509.618841, 1.000000, CardState::Review,
     -1},
    {"easy_to_max", 20370268800000, 4, 23523868800000, 389582.547772, 1.000000, CardState::Review,
     -1},
    // mixed
    {"mixed", 1704067200000, 3, 1704067800000, 2.306500, 2.118104, CardState::Learning, 1},
    {"mixed", 1704067500000, 1, 1704067560000, 0.775084, 7.394503, CardState::Learning, 0},
    {"mixed", 1704067560000, 2, 1704067890000, 0.481407, 8.255578, CardState::Learning, 0},
    {"mixed", 1704067890000, 3, 1704068490000, 0.530750, 8.242551, CardState::Learning, 1},
    {"mixed", 1704068490000, 3, 1704154890000, 0.581406, 8.229536, CardState::Review, -1},
    {"mixed", 1704154890000, 4, 1704414090000, 3.138026, 7.623158, CardState::Review, -1},
    {"mixed", 1704414090000, 2, 1704932490000, 5.885615, 8.407370, CardState::Review, -1},
    {"mixed", 1704932490000, 1, 1704933090000, 1.016396, 9.461742, CardState::Relearning, 0},
    {"mixed", 1704933090000, 1, 1704933690000, 0.360476, 9.808307, CardState::Relearning, 0},
    {"mixed", 1704933690000, 3, 1705020090000, 0.405061, 9.793727, CardState::Review, -1},
    {"mixed", 1705020090000, 3, 1705106490000, 0.949454, 9.779161, CardState::Review, -1},
    // review_same_day
    {"review_same_day", 1704067200000, 4, 1704758400000, 8.295600, 1.000000, CardState::Review, -1},
    {"review_same_day", 1704758400000, 1, 1704759000000, 1.388632, 7.026990, CardState::Relearning,
     0},
    {"review_same_day", 1704760200000, 3, 1704846600000, 1.427882, 7.015191, CardState::Review, -1},
    {"review_same_day", 1705192200000, 2, 1705624200000, 5.147698, 8.003773, CardState::Review, -1},
    {"review_same_day", 1705199400000, 4, 1705890600000, 8.353737, 7.321955, CardState::Review, -1},
    {"review_same_day", 1705271400000, 1, 1705272000000, 2.579281, 9.104973, CardState::Relearning,
     0},
};

TEST(FsrsScheduler, MatchesTheReferenceImplementation) {
    // The expected values hold only for the default parameters. Changing a default weight, step,
    // retention or maximum interval makes rows fail until the table is computed again.
    const FsrsScheduler scheduler;
    FsrsCard card;
    QString sequence;
    int reps = 0;
    for (const Step& step : Reference) {
        // Rows of one sequence must stand together, since any change of name discards the card.
        // The first row takes this branch too, because the text starts out empty.
        if (sequence != QLatin1String(step.Sequence)) {
            sequence = QLatin1String(step.Sequence);
            card = FsrsCard{};
            // Reset together with the card, or the Reps check below would count the answers of
            // earlier sequences.
            reps = 0;
        }
        // Lasts until the end of this pass of the loop, so each failed check below names its
        // sequence and answer. The count is raised only later, hence the 1 added here.
        SCOPED_TRACE(std::string(step.Sequence) + " answer " + std::to_string(reps + 1));
        // The result feeds the next row, and failed EXPECTs don't stop the loop, so one wrong card
        // can make the rest of its sequence fail. Look at the first failure of a sequence.
        card = scheduler.Review(card, static_cast<ReviewRating>(step.Rating), step.ReviewedAt);
        ++reps;
        // Integer division drops seconds and milliseconds. If this passes and the exact check
        // below fails, the two times lie within the same minute.
        EXPECT_EQ(card.Due / FsrsScheduler::MinuteMs, step.Due / FsrsScheduler::MinuteMs);
        EXPECT_EQ(card.Due, step.Due);
        // The tolerance is absolute: near 389582.547772 it asks for about ten matching digits, so
        // even reordering the floating-point arithmetic may matter for the largest values.
        EXPECT_NEAR(card.Stability, step.Stability, 5e-5);
        EXPECT_NEAR(card.Difficulty, step.Difficulty, 5e-5);
        EXPECT_EQ(card.State, step.State);
        // In Review the card's own Step is ignored and -1 stands in to match the table; in
        // Learning and Relearning the real index is compared.
        EXPECT_EQ(card.State == CardState::Review ? -1 : card.Step, step.Step);
        EXPECT_EQ(card.LastReview, step.ReviewedAt);
        EXPECT_EQ(card.Reps, reps);
    }
}

// Of the three Again answers here only the one given in Review may count as a lapse.
TEST(FsrsScheduler, CountsLapsesOfReviewCardsOnly) {
    const FsrsScheduler scheduler;
    constexpr qint64 t0 = 1'704'067'200'000;
    FsrsCard card = scheduler.Review({}, ReviewRating::Again, t0); // learning: no lapse
    // Easy leaves the learning steps at once, so a single answer is enough to reach Review.
    card = scheduler.Review(card, ReviewRating::Easy, t0 + FsrsScheduler::MinuteMs);
    // Stops the test on failure, because the lapse counted below depends on the card being in
    // Review.
    ASSERT_EQ(card.State, CardState::Review);
    card = scheduler.Review(card, ReviewRating::Again, card.Due);
    EXPECT_EQ(card.State, CardState::Relearning);
    card = scheduler.Review(card, ReviewRating::Again, card.Due); // relearning: no lapse
    EXPECT_EQ(card.Lapses, 1);
    // Every answer counts here, whatever the state: three Again and one Easy.
    EXPECT_EQ(card.Reps, 4);
}

TEST(FsrsScheduler, IntervalsAreWholeDaysWithinTheLimits) {
    const FsrsScheduler scheduler;
    // Rounding alone would give 0 days; the lower limit raises it to 1.
    EXPECT_EQ(scheduler.NextIntervalDays(0.001), 1);
    // The upper limit also shows in easy_to_max: with a stability of 68949.182201 the due time is
    // still only 3153600000000 ms, 36500 days, after the answer.
    EXPECT_EQ(scheduler.NextIntervalDays(1e9), 36500);
    // At retention 0.9 the interval is the stability, rounded.
    EXPECT_EQ(scheduler.NextIntervalDays(10.4), 10);
    // Together with 10.4 giving 10, this rules out both cutting off the fraction and rounding up.
    EXPECT_EQ(scheduler.NextIntervalDays(10.6), 11);
}

} // namespace
