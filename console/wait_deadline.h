// The arithmetic of the terminal's waits: instants of a clock as timespec,
// how long a poll may sleep until one of them, and whether the system clock
// was set between two readings. All functions here but Now are pure: the
// caller reads the clocks. The deadlines come from the caller's clock
// reading; nothing here knows a time zone or an offset of the program's
// clock.
#pragma once

#include <time.h>

#include <chrono>
#include <optional>

#include "console/terminal.h"

namespace console {

// `start` plus `duration`, normalised (0 <= tv_nsec < 10^9).
// REQUIRES: duration >= 0, start normalised.
timespec After(const timespec& start, std::chrono::milliseconds duration);

// Whole milliseconds from `now` until `deadline`, rounded up so that a poll
// never ends before the deadline; 0 once it has come.
long long MillisecondsUntil(const timespec& now, const timespec& deadline);

// The poll() timeout for the nearer of two optional spans in milliseconds:
// -1 (no timeout) when neither is given, capped at INT_MAX.
int PollTimeout(std::optional<long long> a, std::optional<long long> b);

// `clock` now.
timespec Now(clockid_t clock);

// `deadline` as a timespec of CLOCK_REALTIME (the system clock's own).
timespec TimespecOf(Deadline deadline);

// The longest a wait sleeps where nothing but its own wake-ups notices a
// clock that is set: the overview's minute never stays wrong for longer.
inline constexpr std::chrono::milliseconds kLongestUnwatchedSleep{60'000};

// Whether the system clock was set between two readings of it, each taken
// together with one of the monotonic clock: the two clocks moved on by
// amounts more than a second apart. A suspend counts as a clock set where
// the monotonic clock stands still meanwhile.
bool ClockWasSet(const timespec& real_before, const timespec& monotonic_before,
                 const timespec& real_after, const timespec& monotonic_after);

}  // namespace console
