// Reckoning with days of the calendar.
#include "dates/calendar_day.h"

#include <cassert>

namespace dates {
namespace {

std::chrono::year_month_day YearMonthDay(int year, int month, int day) {
  return {std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
          std::chrono::day(static_cast<unsigned>(day))};
}

}  // namespace

bool IsCalendarDay(int year, int month, int day) {
  return month >= 1 && month <= 12 && day >= 1 && day <= 31 && YearMonthDay(year, month, day).ok();
}

std::chrono::sys_days EpochDays(int year, int month, int day) {
  assert(IsCalendarDay(year, month, day));
  return std::chrono::sys_days(YearMonthDay(year, month, day));
}

}  // namespace dates
