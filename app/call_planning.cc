// The planned call, metered as the stopwatch meters it.
#include "app/call_planning.h"

#include <cassert>

#include "app/moment_clock.h"
#include "tariff/charges.h"
#include "tariff/schedule.h"

namespace app {
namespace {

CallMoment MomentOf(const tariff::ClockReading& r) {
  return {tariff::Date{r.year, r.month, r.day, r.day_of_week},
          int32_t{r.hours} * 10000 + int32_t{r.minutes} * 100 + int32_t{r.seconds}};
}

PeriodStretch StretchOf(const CallMoment& at, tariff::TariffPeriod period) {
  PeriodStretch stretch{at, period, {}};
  for (int zone = 0; zone < tariff::kZoneCount; ++zone) {
    stretch.intervals[static_cast<size_t>(zone)] =
        tariff::UnitIntervals[static_cast<size_t>(zone)][static_cast<size_t>(period)];
  }
  return stretch;
}

}  // namespace

CallReport PlanCall(std::time_t start, int32_t minutes, bool is_workday) {
  assert(minutes >= 1 && minutes <= 1440);
  tariff::Schedule schedule;
  schedule.SelectSchedule(is_workday);

  StillClock at_start(LocalReading(start, 0));
  CallReport report;
  report.minutes = minutes;
  report.is_workday = is_workday;
  report.start = MomentOf(at_start.Query());
  tariff::TariffPeriod period = tariff::PeriodInForce(schedule, at_start);
  report.stretches.push_back(StretchOf(report.start, period));

  std::array<tariff::UnitMeter, tariff::kZoneCount> meters;
  for (int zone = 0; zone < tariff::kZoneCount; ++zone) {
    tariff::StartMeter(meters[static_cast<size_t>(zone)], static_cast<tariff::TariffZone>(zone),
                       period);
  }
  const int32_t length = minutes * 60;
  for (int32_t elapsed = 1; elapsed <= length; ++elapsed) {
    StillClock now(LocalReading(start + elapsed, 0));
    for (int zone = 0; zone < tariff::kZoneCount; ++zone) {
      tariff::AdvanceMeter(meters[static_cast<size_t>(zone)],
                           static_cast<tariff::TariffZone>(zone), elapsed, schedule, now);
    }
    // The call's last second belongs to it only as its end.
    if (elapsed == length) break;
    const tariff::TariffPeriod in_force = tariff::PeriodInForce(schedule, now);
    if (in_force != period) {
      period = in_force;
      report.stretches.push_back(StretchOf(MomentOf(now.Query()), period));
    }
  }
  report.end = MomentOf(LocalReading(start + length, 0));
  for (int zone = 0; zone < tariff::kZoneCount; ++zone) {
    report.units[static_cast<size_t>(zone)] = meters[static_cast<size_t>(zone)].units;
  }
  return report;
}

}  // namespace app
