#include "Classes/Object/Countdown.h"

#include <algorithm>
#include <climits>

#include "engine/base/Clock.h"

int countdownNow() { return static_cast<int>(qe::Clock::nowSeconds()); }

int countdownSecondsLeft(int length, int start, int now) {
    long long left = static_cast<long long>(length) - (static_cast<long long>(now) - start);
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, left)));
}
