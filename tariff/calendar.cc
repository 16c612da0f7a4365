// The kind of day of a date.
#include "tariff/calendar.h"

namespace tariff {
namespace {

bool MondayToFriday(const dates::CalendarDay& date) {
  const int day_of_week = dates::DayOfWeek(date);
  return day_of_week >= 1 && day_of_week <= 5;
}

}  // namespace

std::optional<Holiday> WeekendHoliday(const Tariff& tariff, const dates::CalendarDay& date) {
  if (!MondayToFriday(date)) return std::nullopt;
  if (tariff.holidays_as_weekend) {
    // Asked before the spans, so 25 December 1997 is named ErsterWeihnachtstag although the days
    // around it are ZwischenDenJahren.
    if (const std::optional<Holiday> holiday = NationwideHoliday(date)) return holiday;
  }
  // The spans apply with holidays_as_weekend off too; both end days count, and empty slots are
  // skipped.
  for (const std::optional<DaySpan>& span : tariff.holiday_rate_days) {
    if (span && date >= span->first && date <= span->last) return Holiday::ZwischenDenJahren;
  }
  return std::nullopt;
}

DayKind KindOfDay(const Tariff& tariff, const dates::CalendarDay& date) {
  // WeekendHoliday gives none on a Saturday or Sunday, so the day of the week is tested here too.
  const bool workday = MondayToFriday(date) && !WeekendHoliday(tariff, date);
  return workday ? DayKind::Workday : DayKind::Weekend;
}

}  // namespace tariff
