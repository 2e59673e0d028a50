// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the number bag: every number once, uniform draws, and seeded or scripted sources.
#include "ChallengeFixture.h"

#include <algorithm>
#include <stdexcept>

using namespace challengetest;

namespace {

// Takes the bag by reference and leaves it empty. The loop ends because each draw removes its
// number and so lowers Count.
QList<int> Drain(NumberBag& bag) {
    QList<int> drawn;
    while (bag.Count() > 0)
        drawn.append(bag.TakeRandom());
    return drawn;
}

TEST(NumberBag, DrawsEveryNumberOnceThenThrows) {
    NumberBag bag;
    bag.AddRange(1, 50);
    EXPECT_EQ(bag.Count(), 50);
    // The draw order is random, so the numbers are sorted before comparing. Equality with 1 to 50
    // then rules out a lost number as well as a repeated one.
    QList<int> drawn = Drain(bag);
    std::sort(drawn.begin(), drawn.end());
    QList<int> expected;
    for (int n = 1; n <= 50; ++n)
        expected.append(n);
    EXPECT_EQ(drawn, expected);
    EXPECT_THROW(bag.TakeRandom(), std::out_of_range);
    EXPECT_THROW(bag.TakeAt(0), std::out_of_range);
}

TEST(NumberBag, TakeAtRemovesThatPosition) {
    NumberBag bag;
    bag.AddNumber(7);
    bag.AddNumber(8);
    bag.AddNumber(9);
    EXPECT_EQ(bag.TakeAt(1), 8);
    // Position 1 gives 9 after 8 has gone: the numbers behind a taken one move up. That leaves 7
    // alone at position 0, so position 1 is now out of range, and the refused calls below remove
    // nothing.
    EXPECT_EQ(bag.TakeAt(1), 9);
    EXPECT_THROW(bag.TakeAt(1), std::out_of_range);
    EXPECT_THROW(bag.TakeAt(-1), std::out_of_range);
    EXPECT_EQ(bag.Count(), 1);
}

TEST(NumberBag, TheSameSeedDrawsTheSameAndEveryPositionComesUp) {
    const auto drawWith = [](const NumberBag::RandomSource& source) {
        NumberBag bag(source);
        bag.AddRange(1, 20);
        return Drain(bag);
    };
    EXPECT_EQ(drawWith(NumberBag::Seeded(42)), drawWith(NumberBag::Seeded(42)));
    EXPECT_NE(drawWith(NumberBag::Seeded(42)), drawWith(NumberBag::Seeded(43)));

    // The first draw of 1..5 over many bags: each number about a fifth of the time.
    const NumberBag::RandomSource source = NumberBag::Seeded(7);
    int counts[6] = {};
    // All these bags draw from the one source, whose state has to run on from bag to bag. If each
    // bag began again at the seed, the same number would come first 5000 times.
    for (int i = 0; i < 5000; ++i) {
        NumberBag bag(source);
        bag.AddRange(1, 5);
        ++counts[bag.TakeRandom()];
    }
    for (int n = 1; n <= 5; ++n) {
        // About 1000 are expected for each number, with a standard deviation of about 28, so the
        // bounds lie some five deviations away. The fixed seed keeps the counts the same from run
        // to run.
        EXPECT_GT(counts[n], 850) << n;
        EXPECT_LT(counts[n], 1150) << n;
    }
}

TEST(NumberBag, ScriptedDrawsAreWrappedIntoTheBag) {
    NumberBag bag([](int) { return 7; });
    bag.AddRange(1, 3);
    EXPECT_EQ(bag.TakeRandom(), 2); // position 7 of 3 is position 1
    NumberBag negative([](int) { return -1; });
    negative.AddRange(1, 3);
    // Position -1 of 3 wraps to position 2, the last. The % operator of C++ would leave -1 here,
    // so the wrap has to deal with negative values. TakeAt, by contrast, throws on such a
    // position.
    EXPECT_EQ(negative.TakeRandom(), 3);
}

} // namespace
