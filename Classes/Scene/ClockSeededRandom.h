#pragma once
#include <cstddef>
#include <utility>
#include <vector>

// The minigames' draws: one 48-bit generator seeded from the clock's second when a game starts,
// so a game dealt in the same second (a pinned clock in a test or script) is always the same, and
// games dealt at other times differ.
namespace ClockSeededRandom {
void seedFromClock();
// A non-negative number below 2^31.
long next();

template <class T>
void shuffle(std::vector<T>& values) {
    for (std::size_t i = values.size(); i > 1; --i)
        std::swap(values[i - 1], values[static_cast<std::size_t>(next()) % i]);
}
}  // namespace ClockSeededRandom
