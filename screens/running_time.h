// The running time of a call: the time that really passed since it began,
// from the steady clock, so that setting the wall clock, the change to or
// from summer time and midnight leave it alone.
//
// It is counted in whole seconds that turn with the wall clock's seconds:
// the count is anchored at the steady time at which the wall second the call
// started in began, so an update made as the wall clock shows a new second
// also shows one second more of call time, neither twice the same count nor
// a count skipped.
#pragma once

#include <cstdint>

#include "dates/clock.h"

namespace screens {

struct CallTimer {
  // The steady time at which the wall second of the call's start began.
  int64_t second_start_ms = 0;
};

// A call whose start was read as `start` from the wall clock and, right
// after, as `steady_ms` from the steady clock.
CallTimer StartCallTimer(const dates::ClockReading& start, int64_t steady_ms);

// Whole seconds of call time at the steady time `steady_ms`; never negative.
int32_t ElapsedSeconds(const CallTimer& timer, int64_t steady_ms);

}  // namespace screens
