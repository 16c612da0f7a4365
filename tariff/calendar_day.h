// A day of the calendar as year, month and day, ordered by time. The
// tariff's own dates and the holidays are days of this kind; a reading of
// the clock adds the day of the week to it (Date, calendar.h).
#pragma once

#include <compare>
#include <cstdint>

namespace tariff {

struct CalendarDay {
  uint16_t year = 0, month = 0, day = 0;
  // Field by field from the year down, which is the order of time.
  auto operator<=>(const CalendarDay&) const = default;
};

}  // namespace tariff
