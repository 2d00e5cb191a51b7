#pragma once

namespace qe {

// The one source of wall-clock time for the game (seconds since 1970). Real time by default;
// the host and tests can pin it to a given second and move it forward themselves, so every
// timer of the game (energy, jobs, presents, the welcome bonus) can be driven deterministically.
class Clock {
public:
    // Seconds since 1970, with fractions.
    static double now();
    // Whole seconds since 1970, as the game stores them.
    static long nowSeconds() { return static_cast<long>(now()); }

    // From now on the clock shows `seconds` and moves only through advance().
    static void setManual(double seconds);
    // Back to the real clock.
    static void setReal();
    static bool isManual();
    // Moves the clock forward (in real mode this adds an offset to the real time).
    static void advance(double seconds);
};

}  // namespace qe
