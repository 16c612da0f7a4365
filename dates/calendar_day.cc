// Reckoning with days of the calendar.
#include "dates/calendar_day.h"

#include <cassert>

namespace dates {
namespace {

std::chrono::year_month_day YearMonthDay(int year, int month, int day) {
  return {std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
          std::chrono::day(static_cast<unsigned>(day))};
}

// The days since 1970 of any proleptic Gregorian date, years beyond
// std::chrono's included: eras of 400 years, each counted from 1 March.
int64_t DaysSince1970(int64_t year, int64_t month, int64_t day) {
  // The year starts in March here, so a leap day falls at its end and shifts no later month: 5
  // February 1996 counts to 1995.
  year -= month <= 2 ? 1 : 0;
  // Division truncates toward zero, so a negative year is lowered by 399 first to get the floor:
  // year -1 belongs to era -1.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t year_of_era = year - era * 400;
  // Five months from March on have 153 days; for 5 February this gives (153 * 11 + 2) / 5 + 4 =
  // 341.
  const int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

}  // namespace

bool IsCalendarDay(int year, int month, int day) {
  // The ranges come first, since the chrono types hold month and day in a byte and a larger number
  // would not survive the conversion.
  return month >= 1 && month <= 12 && day >= 1 && day <= 31 && YearMonthDay(year, month, day).ok();
}

std::chrono::sys_days EpochDays(int year, int month, int day) {
  assert(IsCalendarDay(year, month, day));
  return std::chrono::sys_days(std::chrono::days(DaysSince1970(year, month, day)));
}

CalendarDay DayOfEpochDays(std::chrono::sys_days days) {
  const std::chrono::year_month_day date{days};
  return {static_cast<uint16_t>(static_cast<int>(date.year())),
          static_cast<uint16_t>(static_cast<unsigned>(date.month())),
          static_cast<uint16_t>(static_cast<unsigned>(date.day()))};
}

int WeekdayOf(std::chrono::sys_days days) {
  // Day 0 was a Thursday, hence the 4; FloorMod keeps days before 1970 in range, so -1 gives 3, a
  // Wednesday.
  return static_cast<int>(FloorMod(int64_t{days.time_since_epoch().count()} + 4, 7));
}

int DayOfWeek(const CalendarDay& day) {
  if (!IsCalendarDay(day.year, day.month, day.day)) return 0;
  return WeekdayOf(EpochDays(day.year, day.month, day.day));
}

int32_t UtcOffsetOf(const std::tm& local, std::time_t seconds) {
  // Widened before 1900 is added, so that no tm_year overflows.
  const int64_t days = DaysSince1970(int64_t{local.tm_year} + 1900, local.tm_mon + 1, local.tm_mday);
  return static_cast<int32_t>(days * 86400 + local.tm_hour * 3600 + local.tm_min * 60 +
                              local.tm_sec - static_cast<int64_t>(seconds));
}

}  // namespace dates
