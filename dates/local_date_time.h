// A local date and time of day, as a calendar and a wall clock in the time
// zone of TZ give it, and the reckoning the program does with one: the day
// some days later, the German date text, and the way to and from a point
// in time.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "base/result.h"
#include "dates/calendar_day.h"
#include "dates/clock_time.h"
#include "dates/zone_offsets.h"

namespace dates {

// The date as a CalendarDay (all zeros where a reading failed; readers
// check a date with IsCalendarDay before they build one), the time of day
// as written: hour 0 to 23. The offset
// from UTC (seconds ahead) is known where the user named it or where the
// fields were read from a point in time; it tells the two passes of the
// hour that the clocks show twice apart.
struct LocalDateTime {
  CalendarDay date;
  int hour = 0, minute = 0, second = 0;
  std::optional<int32_t> utc_offset = std::nullopt;
  bool operator==(const LocalDateTime&) const = default;
};

// `t` moved on by `days`, across the ends of months and years, at the same
// time of day. REQUIRES: IsCalendarDay of t's date.
LocalDateTime DaysLater(const LocalDateTime& t, int days);

// The time of day packed as a ClockTime.
ClockTime TimeOfDay(const LocalDateTime& t);

// TT.MM.JJJJ, the year always in four digits: "05.02.1996", "31.12.0999".
std::string DateText(const CalendarDay& day);

// The local date and time of the point `t`, with its offset; all zeros and
// no offset when the system cannot convert it.
LocalDateTime LocalDateTimeAt(std::time_t t);

// The point in time of a local date and time, by the rules of TZ. A time
// that the clocks skip (summer time begins, a zone's time replaces local
// mean time) does not exist, whatever offset is named. Of one that they
// pass more than once, the named offset picks the pass, and without one
// the first is taken, on every date alike. A named offset that is not in
// force at any pass is refused with those that are.
base::Result<std::time_t> PointInTime(const LocalDateTime& t);
// The same by the offsets of `zone`, for a run of many.
base::Result<std::time_t> PointInTime(const LocalDateTime& t, const ZoneOffsets& zone);

// Whether the wall clock shows the date and time of `t` (its offset aside)
// more than once, in an hour that repeats when summer time ends.
bool ShownTwice(const LocalDateTime& t);

}  // namespace dates
