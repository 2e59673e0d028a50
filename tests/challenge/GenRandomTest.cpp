// Tests of the number bag: every number once, uniform draws, and seeded or scripted sources.
#include "ChallengeFixture.h"

#include <algorithm>
#include <stdexcept>

using namespace challengetest;

namespace {

// Fills bags with known numbers and checks what comes out, with the built-in randomness, with
// seeds and with scripted sources. Drain draws until Count is zero and returns the numbers in the
// order drawn, so two runs can be compared draw by draw or sorted to check completeness.
QList<int> Drain(TGenRandom& bag) {
    QList<int> drawn;
    while (bag.Count() > 0)
        drawn.append(bag.TakeRandom());
    return drawn;
}

TEST(GenRandom, DrawsEveryNumberOnceThenThrows) {
    TGenRandom bag;
    bag.AddRange(1, 50);
    EXPECT_EQ(bag.Count(), 50);
    QList<int> drawn = Drain(bag);
    // Sorting takes the random order out, so a missing or repeated number is what remains to fail.
    std::sort(drawn.begin(), drawn.end());
    QList<int> expected;
    for (int n = 1; n <= 50; ++n)
        expected.append(n);
    EXPECT_EQ(drawn, expected);
    EXPECT_THROW(bag.TakeRandom(), std::out_of_range);
    EXPECT_THROW(bag.TakeAt(0), std::out_of_range);
}

TEST(GenRandom, TakeAtRemovesThatPosition) {
    TGenRandom bag;
    bag.AddNumber(7);
    bag.AddNumber(8);
    bag.AddNumber(9);
    EXPECT_EQ(bag.TakeAt(1), 8);
    // Taking 8 moved 9 down to position 1.
    EXPECT_EQ(bag.TakeAt(1), 9);
    EXPECT_THROW(bag.TakeAt(1), std::out_of_range);
    EXPECT_THROW(bag.TakeAt(-1), std::out_of_range);
    EXPECT_EQ(bag.Count(), 1);
}

TEST(GenRandom, TheSameSeedDrawsTheSameAndEveryPositionComesUp) {
    const auto drawWith = [](const TGenRandom::RandomSource& source) {
        TGenRandom bag(source);
        bag.AddRange(1, 20);
        return Drain(bag);
    };
    EXPECT_EQ(drawWith(TGenRandom::Seeded(42)), drawWith(TGenRandom::Seeded(42)));
    EXPECT_NE(drawWith(TGenRandom::Seeded(42)), drawWith(TGenRandom::Seeded(43)));

    // The first draw of 1..5 over many bags: each number about a fifth of the time.
    const TGenRandom::RandomSource source = TGenRandom::Seeded(7);
    int counts[6] = {};
    for (int i = 0; i < 5000; ++i) {
        TGenRandom bag(source);
        bag.AddRange(1, 5);
        ++counts[bag.TakeRandom()];
    }
    for (int n = 1; n <= 5; ++n) {
        // About 1000 are expected for each number; the fixed seed keeps the result repeatable.
        EXPECT_GT(counts[n], 850) << n;
        EXPECT_LT(counts[n], 1150) << n;
    }
}

TEST(GenRandom, ScriptedDrawsAreWrappedIntoTheBag) {
    TGenRandom bag([](int) { return 7; });
    bag.AddRange(1, 3);
    EXPECT_EQ(bag.TakeRandom(), 2); // position 7 of 3 is position 1
    TGenRandom negative([](int) { return -1; });
    negative.AddRange(1, 3);
    // -1 wraps round to the last position, 2. The % operator alone would leave it at -1.
    EXPECT_EQ(negative.TakeRandom(), 3);
}

} // namespace
