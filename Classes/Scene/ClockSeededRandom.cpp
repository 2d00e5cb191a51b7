/*
 * Wraps the C library's drand48 generator, whose state is process-wide.
 */
#include "Classes/Scene/ClockSeededRandom.h"

#include <cstdlib>

#include "engine/base/Clock.h"

void ClockSeededRandom::seedFromClock() { srand48(qe::Clock::nowSeconds()); }

long ClockSeededRandom::next() { return lrand48(); }
