// Planning a call with the stopwatch's meter.
#include "tariff/call_plan.h"

#include <cassert>

#include "tariff/charges.h"
#include "tariff/schedule.h"

namespace tariff {
CallPlan PlanCall(const Tariff& tariff, DayKind kind, int32_t length_seconds,
                  const TimeOfDayAt& time_of_day) {
  assert(length_seconds >= 0);
  CallPlan plan;
  TariffPeriod in_force = PeriodAt(tariff, kind, time_of_day(0));
  plan.start_period = in_force;

  PerZone<UnitMeter> meters{};
  for (const TariffZone zone : kZones) StartMeter(meters[zone], tariff, kind, zone, in_force);
  // Holds in_force by reference, so a meter that asks gets the period set in the current second.
  const PeriodSupplier period_now = [&in_force] { return in_force; };
  // The last second is included: a unit seen to begin at it is charged, and a length of 0 still
  // takes one step.
  for (int32_t elapsed = 0; elapsed <= length_seconds; ++elapsed) {
    if (elapsed > 0) {
      const dates::ClockTime now = time_of_day(elapsed);
      const TariffPeriod period = PeriodAt(tariff, kind, now);
      if (period != in_force) {
        plan.changes.push_back({elapsed, now, period, tariff.Intervals(kind, period)});
        in_force = period;
      }
    }
    // Runs after in_force is updated: a workday Fern call from 17:55:12 begins its 24th unit at
    // 287.5 s, seen at second 288, which is 18:00:00, so that unit takes the new period's
    // interval.
    for (const TariffZone zone : kZones) {
      AdvanceMeter(meters[zone], tariff, kind, zone, elapsed, period_now);
    }
  }
  for (const TariffZone zone : kZones) plan.zones[zone] = ChargeOf(tariff, meters[zone].units);
  return plan;
}

TimeOfDayAt LocalTimesFrom(std::time_t start, const dates::ZoneOffsets& zone) {
  return [start, &zone](int32_t elapsed) {
    return dates::TimeOfReading(dates::ZoneReading(zone, start + elapsed, 0));
  };
}

}  // namespace tariff
