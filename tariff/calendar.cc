// The kind of day of a date.
#include "tariff/calendar.h"

namespace tariff {
namespace {

// Sorts dates into workday and weekend schedules; KindOfDay builds on WeekendHoliday, so both
// follow the same holiday rule.
bool MondayToFriday(const Date& date) { return date.day_of_week >= 1 && date.day_of_week <= 5; }

}  // namespace

std::optional<Holiday> WeekendHoliday(const Tariff& tariff, const Date& date) {
  if (!tariff.holidays_as_weekend || !MondayToFriday(date)) return std::nullopt;
  return NationwideHoliday(date.Day());
}

DayKind KindOfDay(const Tariff& tariff, const Date& date) {
  // An empty optional means no holiday, so a Monday-to-Friday date stays a workday.
  const bool workday = MondayToFriday(date) && !WeekendHoliday(tariff, date);
  return workday ? DayKind::Workday : DayKind::Weekend;
}

}  // namespace tariff
