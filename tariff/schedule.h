// The day schedule in force and the tariff period in force.
//
// A Schedule holds the installed working copy of a tariff's workday or
// weekend schedule together with its number of periods; only SelectSchedule
// writes them, so the two always describe the same schedule. IsPeriodActive
// reads the clock itself (one or two readings per call), so every caller sees
// the clock at the moment it asks; EntryAt answers for a time given.
#pragma once

#include <cstdint>

#include "tariff/clock.h"
#include "tariff/tables.h"

namespace tariff {

class Schedule {
 public:
  // Installs the tariff's workday schedule or its weekend one.
  void SelectSchedule(const Tariff& tariff, bool is_workday);

  const DaySchedule& ActiveSchedule() const { return active_.schedule; }
  // As after selecting the workday schedule of 1996 before the first selection.
  int16_t PeriodCount() const { return active_.periods; }

 private:
  ScheduledDay active_{{}, kTariff1996.workday.periods};
};

// Whether entry i (1 <= i <= PeriodCount) is in force now: a first reading
// at or after its start, then a second reading before the next entry's start.
bool IsPeriodActive(const Schedule& schedule, int16_t i, Clock& clock);

// The first entry in force, scanning 1 to PeriodCount; 0 when none is, which
// happens only when the clock passes midnight during the scan.
int16_t CurrentPeriodIndex(const Schedule& schedule, Clock& clock);

// The period in force for charging: that of CurrentPeriodIndex, or, when the
// scan yields 0, that of entry 1, which holds at 00:00:00.
TariffPeriod PeriodInForce(const Schedule& schedule, Clock& clock);

// The entry PeriodInForce takes its period from (1 to PeriodCount).
int16_t EntryInForce(const Schedule& schedule, Clock& clock);

// The entry in force at the time of day `t` (1 to PeriodCount), by the same
// bounds as IsPeriodActive. REQUIRES: 0 <= t < 240000.
int16_t EntryAt(const Schedule& schedule, ClockTime t);

}  // namespace tariff
