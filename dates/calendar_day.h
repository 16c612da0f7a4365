// A day of the calendar as year, month and day, ordered by time, and the
// one reckoning of a date as a count of days: the day of the week, the day
// of a count, and the offset from UTC that follows for a local time. The
// tariff's dates, the holidays and the day of a clock reading are days of
// this kind.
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

// The day `days` since 1970-01-01 stands for. REQUIRES: its year is 0 to
// 65535, as CalendarDay holds it.
CalendarDay DayOfEpochDays(std::chrono::sys_days days);

// The day of the week of the day `days` since 1970-01-01 (a Thursday): 0
// Sunday to 6 Saturday. The one reckoning of a weekday in the program.
int WeekdayOf(std::chrono::sys_days days);

// The day of the week of `day`; 0, a Sunday, for a day that is not in the
// calendar, such as the all-zero day of a failed clock reading.
int DayOfWeek(const CalendarDay& day);

inline constexpr int32_t kSecondsPerDay = 86'400;

// The floor of a / b for b > 0, also for negative a (times before 1970).
constexpr int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }
// The remainder that goes with FloorDiv: 0 to b - 1.
constexpr int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

// The distance from UTC in seconds of `local`, the broken-down local time of
// the moment `seconds`: that local time read as if it were UTC, less the
// moment. POSIX's struct tm has no tm_gmtoff.
int32_t UtcOffsetOf(const std::tm& local, std::time_t seconds);

}  // namespace dates
