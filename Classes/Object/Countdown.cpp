/*
 * Reads the engine clock in whole seconds and measures countdowns against it.
 */
#include "Classes/Object/Countdown.h"

#include <algorithm>
#include <climits>

#include "engine/base/Clock.h"

long long countdownNow() { return static_cast<long long>(qe::Clock::nowSeconds()); }

int countdownSecondsLeft(int length, long long start, long long now) {
    // A length of 7200 started at 1000 and read at 8300 gives -100.
    long long left = static_cast<long long>(length) - (now - start);
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, left)));
}
