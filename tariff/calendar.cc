// The kind of day of a date.
#include "tariff/calendar.h"

namespace tariff {

DayKind KindOfDay(const Tariff& tariff, const Date& date) {
  static_cast<void>(tariff);
  const bool weekday = date.day_of_week >= 1 && date.day_of_week <= 5;
  return weekday ? DayKind::Workday : DayKind::Weekend;
}

}  // namespace tariff
