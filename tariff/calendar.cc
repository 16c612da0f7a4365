// The kind of day of a date.
#include "tariff/calendar.h"

namespace tariff {
namespace {

bool MondayToFriday(const dates::Date& date) {
  return date.day_of_week >= 1 && date.day_of_week <= 5;
}

}  // namespace

std::optional<Holiday> WeekendHoliday(const Tariff& tariff, const dates::Date& date) {
  if (!MondayToFriday(date)) return std::nullopt;
  if (tariff.holidays_as_weekend) {
    if (const std::optional<Holiday> holiday = NationwideHoliday(date.Day())) return holiday;
  }
  const dates::CalendarDay day = date.Day();
  for (const std::optional<DaySpan>& span : tariff.holiday_rate_days) {
    if (span && day >= span->first && day <= span->last) return Holiday::ZwischenDenJahren;
  }
  return std::nullopt;
}

DayKind KindOfDay(const Tariff& tariff, const dates::Date& date) {
  const bool workday = MondayToFriday(date) && !WeekendHoliday(tariff, date);
  return workday ? DayKind::Workday : DayKind::Weekend;
}

}  // namespace tariff
