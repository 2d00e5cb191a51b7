/*
 * Supplies the time from either a pinned value or the system clock plus an offset, both held in
 * state shared by the whole process.
 */
#include "engine/base/Clock.h"

#include <chrono>

namespace qe {

namespace {
bool manual = false;
double manualSeconds = 0;
double realOffset = 0;

double realNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

double Clock::now() { return manual ? manualSeconds : realNow() + realOffset; }

void Clock::setManual(double seconds) {
    manual = true;
    manualSeconds = seconds;
}

void Clock::setReal() {
    manual = false;
    // Earlier jumps are forgotten: after advance(3600) in real mode, setReal brings the clock back
    // by that hour.
    realOffset = 0;
}

bool Clock::isManual() { return manual; }

void Clock::advance(double seconds) {
    if (manual)
        manualSeconds += seconds;
    else
        realOffset += seconds;
}

}  // namespace qe
