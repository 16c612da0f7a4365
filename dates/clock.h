// The clock seam: the local date and time of day as one query with a success
// flag, and a steady clock for the time that really passes. Production asks
// the system; tests script both. ReadDate makes a query of its own and
// caches nothing.
//
// The two clocks answer different questions. The wall clock says what time
// it is here: the tariff period, "Start" and "Uhrzeit". It jumps when the
// clock is set and at the change to and from summer time. The steady clock
// says how much time has passed: the length of a call. It never jumps.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

#include "dates/calendar_day.h"
#include "dates/clock_time.h"

namespace dates {

// The system clock's time line (CLOCK_REALTIME, never shifted): what a
// terminal's wait is given as the moment to end at.
using SystemTime = std::chrono::system_clock::time_point;

// One answer of the platform's date-and-time query. When ok is false the
// other fields but taken_at are not to be read.
struct ClockReading {
  bool ok = false;
  // The day of the week follows from it (DayOfWeek, calendar_day.h).
  CalendarDay date;
  uint16_t hours = 0, minutes = 0, seconds = 0, hundredths = 0;
  // The wall clock ahead of UTC in seconds (3600 for CET, 7200 for CEST),
  // so that two readings tell whether the clocks changed between them.
  int32_t utc_offset = 0;
  // The system clock's instant the reading was taken at. A clock that runs
  // shifted shows another local time but keeps the instant unshifted, so
  // that the moments computed from a reading (NextSecondAfter,
  // NextMinuteAfter) are instants a wait on the system clock can end at.
  SystemTime taken_at{};
};

class Clock {
 public:
  Clock() = default;
  virtual ~Clock() = default;
  // A clock is passed by reference; copying through the base would slice.
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;
  // The local date and time of day.
  virtual ClockReading Query() = 0;
  // Milliseconds since an arbitrary origin, never going back and not moved
  // by setting the wall clock or by summer time.
  virtual int64_t SteadyMilliseconds() = 0;
};

// The instant `seconds` and `nanoseconds` after the epoch; SystemTime's
// first or last instant for a moment beyond its range.
SystemTime InstantOf(std::time_t seconds, long nanoseconds);

// The local date and time of `seconds` since the epoch in the time zone of
// TZ; `nanoseconds` gives the hundredths. A leap second reads as :59. A
// failed reading when the system cannot convert the moment. The reading's
// taken_at is `seconds` and `nanoseconds` as they are; ShiftedClock sets it
// to the unshifted instant.
ClockReading LocalReading(std::time_t seconds, long nanoseconds);

// The instants at which the local time of day of `reading` reaches its
// next full second or minute, strictly after the reading. They follow from
// the reading alone, so that what a screen shows and the moment it waits
// for come from one reading: a minute that turns between two readings
// cannot leave the old one on the screen. The local time may run shifted
// from the system clock by whole seconds only, so the seconds' boundaries
// are the system's. A failed reading waits a second or a minute from its
// instant.
SystemTime NextSecondAfter(const ClockReading& reading);
SystemTime NextMinuteAfter(const ClockReading& reading);

// The local date and time of the machine (its time zone, TZ). The steady
// clock is CLOCK_BOOTTIME where the system has it: a telephone call goes on
// while the computer is suspended, so its length counts the suspended time
// too. Elsewhere it is CLOCK_MONOTONIC.
class SystemClock final : public Clock {
 public:
  ClockReading Query() override;
  int64_t SteadyMilliseconds() override;
};

// The date of one query; all zeros (a Sunday) when the query fails.
CalendarDay ReadDate(Clock& clock);
// The date of a reading taken already; all zeros for a failed one.
CalendarDay DateOfReading(const ClockReading& reading);
// The time of day of a reading taken already; 0 for a failed one.
ClockTime TimeOfReading(const ClockReading& reading);

}  // namespace dates
