// The running time of a call, kept from one clock reading to the next so
// that a call across midnight keeps counting and a clock set back never
// makes it go backwards.
#pragma once

#include <cstdint>

#include "tariff/clock_time.h"

namespace screens {

struct RunningTime {
  tariff::ClockTime last_reading = 0;
  int32_t seconds = 0;
};

// A call that starts at `start`, with no time run yet.
RunningTime StartRunningTime(tariff::ClockTime start);

// Adds the time from the last reading to `now`, counted forward through
// midnight. A step of more than half a day forward is taken as the clock
// having been set back, and adds nothing.
void AdvanceRunningTime(RunningTime& running, tariff::ClockTime now);

// `seconds` as a span HH:MM:SS; hours go past 23 for calls over a day.
tariff::ClockTime SpanOfSeconds(int32_t seconds);

}  // namespace screens
