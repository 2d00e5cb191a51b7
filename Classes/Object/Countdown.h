#pragma once

// Wall-clock countdowns of the timed objects, in the whole seconds the profile stores, read from
// the engine clock only (so the host and tests drive every timer).
long long countdownNow();
// Seconds left of a countdown of `length` seconds started at `start`, negative once it has run
// out. Worked in 64 bits and clamped, since a start time from an old or damaged save must not
// overflow the subtraction.
int countdownSecondsLeft(int length, long long start, long long now);
