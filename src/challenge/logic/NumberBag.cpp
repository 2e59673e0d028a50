// SPDX-License-Identifier: GPL-3.0-or-later
// NumberBag: the number bag and its generators.
#include "NumberBag.h"

#include <chrono>
#include <memory>
#include <random>
#include <stdexcept>

namespace {

// Draws integers without putting them back: the bag keeps the remaining numbers in a list, and a
// random draw asks the source for a position and removes the number there. The sources made here
// hold their engine through a shared_ptr, so copies of one source continue a single sequence
// instead of each repeating it.
NumberBag::RandomSource FromEngine(std::shared_ptr<std::mt19937_64> engine) {
    return [engine](int bound) {
        std::uniform_int_distribution<int> pick(0, bound - 1);
        return pick(*engine);
    };
}

} // namespace

NumberBag::NumberBag() : random_(ClockSeeded()) {}

NumberBag::NumberBag(RandomSource source) : random_(source ? std::move(source) : ClockSeeded()) {}

NumberBag::RandomSource NumberBag::Seeded(std::uint64_t seed) {
    return FromEngine(std::make_shared<std::mt19937_64>(seed));
}

NumberBag::RandomSource NumberBag::ClockSeeded() {
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::random_device entropy;
    // A seed_seq keeps 32 bits of each value, so the tick count goes in as two halves.
    std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32),
                       entropy(), entropy()};
    return FromEngine(std::make_shared<std::mt19937_64>(seed));
}

void NumberBag::AddRange(int first, int last) {
    for (int n = first; n <= last; ++n)
        numbers_.append(n);
}

int NumberBag::TakeAt(int i) {
    if (i < 0 || i >= Count())
        throw std::out_of_range("NumberBag::TakeAt: no number at this position");
    return numbers_.takeAt(i);
}

int NumberBag::TakeRandom() {
    const int count = Count();
    if (count == 0)
        throw std::out_of_range("NumberBag::TakeRandom: the bag is empty");
    // In C++ the remainder takes the sign of the source's value: with 5 numbers left, 7 gives
    // position 2, and -7 gives -2, which becomes 3.
    const int r = random_(count) % count;
    return TakeAt(r < 0 ? r + count : r);
}
