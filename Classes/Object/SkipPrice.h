#pragma once

// The gem price of finishing a timer early, shared by jobs and boyfriend presents: the full
// price at the start (the +1 makes the first minutes cost all of it), falling linearly with the
// whole minutes left, never below 1 gem and never above the full price. Computed in single
// precision, as the job cells show it, so both always agree to the gem.
//   rate  = (fullPrice + 1) / totalMinutes
//   price = trunc(minutesLeft * rate), clamped to 1..fullPrice
// A timer shorter than a minute has no rate; it costs the full price. A full price of 0 or less
// costs nothing.
int getSkipGemPrice(int minutesLeft, int fullPrice, int totalMinutes);
