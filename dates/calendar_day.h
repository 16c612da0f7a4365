// A day of the calendar as year, month and day, ordered by time, and the
// one reckoning of a date as a count of days. The tariff's own dates and
// the holidays are days of this kind; a reading of the clock adds the day
// of the week to it (Date, calendar.h).
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>

namespace dates {

struct CalendarDay {
  uint16_t year = 0, month = 0, day = 0;
  // Field by field from the year down, which is the order of time.
  auto operator<=>(const CalendarDay&) const = default;
};

// Whether the day exists in the Gregorian calendar (30 February does not).
bool IsCalendarDay(int year, int month, int day);

// The day as days since 1970-01-01 (negative before), from which the day of
// the week and the day some days later follow. REQUIRES: IsCalendarDay.
std::chrono::sys_days EpochDays(int year, int month, int day);

}  // namespace dates
