// The arithmetic of the terminal's waits: instants of a clock as timespec,
// how long a poll may sleep until one of them, and the wall-clock instant at
// which the program's local time of day reaches its next full second or
// minute.
//
// The program's clock may run shifted from the system clock by a whole
// number of seconds (an offset the user asked for); the moments are those of
// the shifted local time, returned as instants of the unshifted
// CLOCK_REALTIME so that a timer of the system can be armed for them. All
// functions here are pure: the caller reads the clocks and the time zone.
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

// The CLOCK_REALTIME instant of the next full second or minute of the local
// time of day as the program sees it, strictly after `now`.
// `offset`: how far the program's clock runs ahead of the system clock.
// `zone_offset`: local time minus UTC, in seconds, at the shifted instant
// (tm_gmtoff); it may be any whole number of seconds.
// REQUIRES: now normalised.
timespec NextMoment(Moment moment, const timespec& now, std::chrono::seconds offset,
                    long zone_offset);

}  // namespace console
