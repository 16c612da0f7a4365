// Planning a call with the stopwatch's meter.
#include "tariff/call_plan.h"

#include <cassert>

#include "tariff/charges.h"
#include "tariff/clock.h"

namespace tariff {
namespace {

constexpr int32_t kSecondsPerDay = 86'400;

TariffPeriod PeriodAt(const Schedule& schedule, ClockTime t) {
  // A time of day out of range (a failed conversion) counts as midnight.
  if (t < 0 || t >= kEndOfDay) t = 0;
  return schedule.ActiveSchedule().Entry(EntryAt(schedule, t)).period;
}

}  // namespace

CallPlan PlanCall(const Tariff& tariff, const Schedule& schedule, int32_t length_seconds,
                  const TimeOfDayAt& time_of_day) {
  assert(length_seconds >= 0);
  CallPlan plan;
  TariffPeriod in_force = PeriodAt(schedule, time_of_day(0));
  plan.start_period = in_force;

  std::array<UnitMeter, kZoneCount> meters{};
  for (const TariffZone zone : kZones) {
    StartMeter(meters[static_cast<size_t>(zone)], tariff, zone, in_force);
  }
  const PeriodSupplier period_now = [&in_force] { return in_force; };
  for (int32_t elapsed = 0; elapsed <= length_seconds; ++elapsed) {
    if (elapsed > 0) {
      const ClockTime now = time_of_day(elapsed);
      const TariffPeriod period = PeriodAt(schedule, now);
      if (period != in_force) {
        PeriodChange change{elapsed, now, period, {}};
        for (const TariffZone zone : kZones) {
          change.intervals[static_cast<size_t>(zone)] = tariff.Interval(zone, period);
        }
        plan.changes.push_back(change);
        in_force = period;
      }
    }
    for (const TariffZone zone : kZones) {
      AdvanceMeter(meters[static_cast<size_t>(zone)], tariff, zone, elapsed, period_now);
    }
  }
  for (const TariffZone zone : kZones) {
    const int32_t units = meters[static_cast<size_t>(zone)].units;
    plan.zones[static_cast<size_t>(zone)] = {units, CostInDM(tariff, units)};
  }
  return plan;
}

TimeOfDayAt TimesFrom(ClockTime start) {
  const int32_t start_seconds = ClockToSeconds(start);
  return [start_seconds](int32_t elapsed) {
    return SecondsToClockTime(static_cast<int32_t>(
        (int64_t{start_seconds} + elapsed) % kSecondsPerDay));
  };
}

TimeOfDayAt LocalTimesFrom(std::time_t start) {
  return [start](int32_t elapsed) { return LocalTimeOfDayAfter(start, elapsed); };
}

}  // namespace tariff
