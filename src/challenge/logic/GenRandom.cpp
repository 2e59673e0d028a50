// GenRandom: the number bag and its generators.
#include "GenRandom.h"

#include <chrono>
#include <memory>
#include <random>
#include <stdexcept>

namespace {

// Draws integers without replacement: TakeRandom asks random_ for a position and TakeAt removes
// the number there, so each entry leaves the bag once. The generators hold their engine by shared
// pointer, so copies of one RandomSource advance the same sequence instead of repeating it.
TGenRandom::RandomSource FromEngine(std::shared_ptr<std::mt19937_64> engine) {
    return [engine](int bound) {
        std::uniform_int_distribution<int> pick(0, bound - 1);
        return pick(*engine);
    };
}

} // namespace

TGenRandom::TGenRandom() : random_(ClockSeeded()) {}

// Calling an empty std::function would throw, so an empty source is replaced here.
TGenRandom::TGenRandom(RandomSource source) : random_(source ? std::move(source) : ClockSeeded()) {}

TGenRandom::RandomSource TGenRandom::Seeded(std::uint64_t seed) {
    return FromEngine(std::make_shared<std::mt19937_64>(seed));
}

TGenRandom::RandomSource TGenRandom::ClockSeeded() {
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::random_device entropy;
    std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32),
                       entropy(), entropy()};
    return FromEngine(std::make_shared<std::mt19937_64>(seed));
}

void TGenRandom::AddRange(int first, int last) {
    for (int n = first; n <= last; ++n)
        numbers_.append(n);
}

int TGenRandom::TakeAt(int i) {
    if (i < 0 || i >= Count())
        throw std::out_of_range("TGenRandom::TakeAt: no number at this position");
    return numbers_.takeAt(i);
}

int TGenRandom::TakeRandom() {
    const int count = Count();
    if (count == 0)
        throw std::out_of_range("TGenRandom::TakeRandom: the bag is empty");
    // The remainder keeps its sign: with 5 numbers, 7 becomes 2, while -2 stays -2 and is lifted
    // to 3.
    const int r = random_(count) % count;
    return TakeAt(r < 0 ? r + count : r);
}
