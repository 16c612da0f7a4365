// A day of the calendar as year, month and day, ordered by time, and the
// one reckoning of a date as a count of days, with the offset from UTC that
// follows from it for a local time. The tariff's own dates and
// the holidays are days of this kind; a reading of the clock adds the day
// of the week to it (Date, calendar.h).
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <ctime>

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

// The distance from UTC in seconds of `local`, the broken-down local time of
// the moment `seconds`: that local time read as if it were UTC, less the
// moment. POSIX's struct tm has no tm_gmtoff.
int32_t UtcOffsetOf(const std::tm& local, std::time_t seconds);

}  // namespace dates
