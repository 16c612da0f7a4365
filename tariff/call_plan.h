// A planned call: what a call of a given length, started at a given moment,
// costs in each of the four zones, metered exactly as the stopwatch meters a
// running call.
//
// The plan runs the stopwatch's own meter (StartMeter, AdvanceMeter) over
// every whole second of the call, 0 to the length, so a planned call costs
// what the stopwatch shows when that many seconds of call time are on its
// screen: a unit is charged when it begins, also a unit that begins in the
// very last second; each new unit takes the interval of the period in force
// at that moment, so a call across 18:00 or midnight changes its interval
// when the tariff does; the kind of day is the one given for the whole
// call, as the stopwatch keeps the schedule it opened with.
//
// Usage, for a call of 20 minutes from now on a workday:
//
//   const tariff::CallPlan plan = tariff::PlanCall(
//       tariff, tariff::DayKind::Workday, 20 * 60, tariff::LocalTimesFrom(start, zone));
//   plan.zones[tariff::TariffZone::Fern].units, plan.changes ...
//
// The seconds are the call's true length: LocalTimesFrom maps them to the
// wall clock of the zone it is given, summer time included, so a call from 01:59:40 on the day
// summer time begins is in its third minute at 03:00:40 and pays for 60 s.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <vector>

#include "dates/clock_time.h"
#include "dates/zone_offsets.h"
#include "tariff/charges.h"
#include "tariff/tables.h"

namespace tariff {

// The wall clock's time of day (0 to 23:59:59) when `elapsed` seconds of the
// call have passed; elapsed 0 is the start of the call.
using TimeOfDayAt = std::function<dates::ClockTime(int32_t elapsed)>;

// A moment in the call at which the period in force changes.
struct PeriodChange {
  int32_t elapsed = 0;        // seconds since the start of the call
  dates::ClockTime time_of_day = 0;                // the wall clock then
  TariffPeriod period = TariffPeriod::Mondschein;  // in force from then on
  // The period's unit interval in half-seconds, by zone: the interval each
  // zone's next unit takes (a unit already running keeps its own).
  PerZone<int16_t> intervals{};
};

struct CallPlan {
  TariffPeriod start_period = TariffPeriod::Mondschein;  // in force at the start
  PerZone<Charge> zones{};
  std::vector<PeriodChange> changes;           // in the order of the call
};

// Plans a call of `length_seconds` by the schedule of `kind` (that of the
// day the call starts on) whose wall-clock times `time_of_day` gives. Takes
// one step per second of the call.
// REQUIRES: length_seconds >= 0; time_of_day gives times of day.
CallPlan PlanCall(const Tariff& tariff, DayKind kind, int32_t length_seconds,
                  const TimeOfDayAt& time_of_day);

// Times of day of the wall clock of `zone` from the moment `start` on,
// summer time included; 0 for a moment the zone cannot convert. The times
// refer to `zone`, which must outlive them.
TimeOfDayAt LocalTimesFrom(std::time_t start, const dates::ZoneOffsets& zone);

}  // namespace tariff
