// A local date with its day of the week, as a reading of the clock gives
// it: a day of the calendar (calendar_day.h) and the weekday it falls on.
#pragma once

#include <cstdint>

#include "dates/calendar_day.h"

namespace dates {

struct Date {
  uint16_t year = 0, month = 0, day = 0;
  uint16_t day_of_week = 0;  // 0 Sunday .. 6 Saturday
  bool operator==(const Date&) const = default;

  constexpr CalendarDay Day() const { return {year, month, day}; }
};

}  // namespace dates
