// Installing a day schedule and finding the entry in force.
#include "tariff/schedule.h"

#include <cassert>

namespace tariff {

void Schedule::SelectSchedule(const Tariff& tariff, bool is_workday) {
  active_ = is_workday ? tariff.workday : tariff.weekend;
}

bool IsPeriodActive(const Schedule& schedule, int16_t i, Clock& clock) {
  const DaySchedule& day = schedule.ActiveSchedule();
  const ClockTime t1 = ReadClockTime(clock);
  if (t1 < day.Entry(i).start) return false;
  const ClockTime t2 = ReadClockTime(clock);
  return t2 < day.Entry(static_cast<int16_t>(i + 1)).start;
}

int16_t CurrentPeriodIndex(const Schedule& schedule, Clock& clock) {
  for (int16_t i = 1; i <= schedule.PeriodCount(); ++i) {
    if (IsPeriodActive(schedule, i, clock)) return i;
  }
  return 0;
}

int16_t EntryInForce(const Schedule& schedule, Clock& clock) {
  const int16_t index = CurrentPeriodIndex(schedule, clock);
  return index == 0 ? int16_t{1} : index;
}

TariffPeriod PeriodInForce(const Schedule& schedule, Clock& clock) {
  return schedule.ActiveSchedule().Entry(EntryInForce(schedule, clock)).period;
}

int16_t EntryAt(const Schedule& schedule, ClockTime t) {
  assert(t >= 0 && t < kEndOfDay);
  const DaySchedule& day = schedule.ActiveSchedule();
  for (int16_t i = 1; i <= schedule.PeriodCount(); ++i) {
    if (t >= day.Entry(i).start && t < day.Entry(static_cast<int16_t>(i + 1)).start) return i;
  }
  return 1;  // not reached for a schedule that covers the day
}

}  // namespace tariff
