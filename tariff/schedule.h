// The schedule in force: which entry of a day's schedule holds at a time of
// day, and so which tariff period. Pure functions of the tariff, the kind of
// day and the time; nothing is installed and no clock is read, so a caller
// that reads the clock once gets one answer for everything it shows.
#pragma once

#include <cstdint>

#include "dates/clock_time.h"
#include "tariff/tables.h"

namespace tariff {

// The entry of `day` in force at the time of day `t`, 1 to day.periods: the
// one whose start is at or before t and whose successor starts after it. A
// time outside the day (a failed clock reading, 24:00:00 or later) counts
// as midnight, which entry 1 holds.
int16_t EntryAt(const ScheduledDay& day, dates::ClockTime t);

// The period in force at `t` on a day of `kind`.
TariffPeriod PeriodAt(const Tariff& tariff, DayKind kind, dates::ClockTime t);

}  // namespace tariff
