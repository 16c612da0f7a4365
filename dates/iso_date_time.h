// Dates and times as the JSON answers write them: ISO 8601 local time,
// "1996-02-05", "17:55:00", and a moment with its offset from UTC where it
// is known, "1996-02-05T17:55:00+01:00".
#pragma once

#include <string>

#include "dates/clock_time.h"
#include "dates/calendar_day.h"
#include "dates/local_date_time.h"

namespace dates {

std::string IsoDate(const CalendarDay& date);
// HH:MM:SS; 24:00:00 stays as it is.
std::string IsoTime(ClockTime time);
std::string IsoDateTime(const CalendarDay& date, ClockTime time);
// With the offset, "+01:00", where `t` has one.
std::string IsoDateTime(const LocalDateTime& t);

}  // namespace dates
