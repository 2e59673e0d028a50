// SPDX-License-Identifier: GPL-3.0-or-later
// NumberBag: the number bag that draws integers without putting them back.
#pragma once

#include <QList>

#include <cstdint>
#include <functional>

class NumberBag {
public:
    // Returns an integer from 0 to bound - 1 (bound is at least 1). A value outside is wrapped
    // into that range, so a scripted source may simply repeat 0.
    using RandomSource = std::function<int(int bound)>;

    // An empty bag with a generator of its own, seeded afresh from the clock.
    NumberBag();
    // An empty bag drawing from source; an empty source means a fresh clock-seeded generator.
    explicit NumberBag(RandomSource source);

    // A generator fixed by seed, shared by every bag made with it: the same seed gives the same
    // draws, bag after bag.
    static RandomSource Seeded(std::uint64_t seed);
    // A generator seeded from the high-resolution clock (and the system's entropy, so that two
    // bags made within one clock tick still differ).
    static RandomSource ClockSeeded();

    void AddNumber(int n) { numbers_.append(n); }
    // AddNumber for first, first + 1, ..., last.
    void AddRange(int first, int last);
    int Count() const { return static_cast<int>(numbers_.size()); }
    // Removes and returns the integer at position i; throws std::out_of_range when there is none.
    int TakeAt(int i);
    // TakeAt a uniformly chosen position; throws std::out_of_range on an empty bag.
    int TakeRandom();

private:
    QList<int> numbers_;
    RandomSource random_;
};
