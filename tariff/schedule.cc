// Finding the entry of a day's schedule in force.
#include "tariff/schedule.h"

namespace tariff {

int16_t EntryAt(const ScheduledDay& day, dates::ClockTime t) {
  if (t < 0 || t >= kEndOfDay) t = 0;
  for (int16_t i = 1; i <= day.periods; ++i) {
    const dates::ClockTime next = day.schedule.Entry(static_cast<int16_t>(i + 1)).start;
    if (t >= day.schedule.Entry(i).start && t < next) return i;
  }
  return 1;  // not reached for a schedule that covers the day
}

TariffPeriod PeriodAt(const Tariff& tariff, DayKind kind, dates::ClockTime t) {
  const ScheduledDay& day = tariff.Day(kind);
  return day.schedule.Entry(EntryAt(day, t)).period;
}

}  // namespace tariff
