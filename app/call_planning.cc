// A planned call from the tariff's planner, dated in local time.
#include "app/call_planning.h"

#include <cassert>

#include "app/moment_clock.h"
#include "tariff/call_plan.h"
#include "tariff/schedule.h"

namespace app {
namespace {

// Turns a plan counted in elapsed seconds into a report with local dates and times. PlanCall has
// the tariff's planner run over the whole call, then MomentAt converts the start, the end and each
// change of period.
CallMoment MomentAt(std::time_t t) {
  const tariff::ClockReading r = LocalReading(t, 0);
  return {tariff::Date{r.year, r.month, r.day, r.day_of_week}, tariff::TimeOfReading(r)};
}

}  // namespace

CallReport PlanCall(const tariff::Tariff& tariff, std::time_t start, int32_t minutes,
                    bool is_workday) {
  assert(minutes >= 1);
  tariff::Schedule schedule;
  schedule.SelectSchedule(tariff, is_workday);
  const int32_t length = minutes * 60;
  const tariff::CallPlan plan =
      tariff::PlanCall(tariff, schedule, length, tariff::LocalTimesFrom(start));

  CallReport report;
  report.minutes = minutes;
  report.is_workday = is_workday;
  report.start = MomentAt(start);
  report.end = MomentAt(start + length);
  // The opening stretch is built from the start period, and the plan's changes are appended behind
  // it.
  PeriodStretch first{report.start, plan.start_period, {}};
  for (int zone = 0; zone < tariff::kZoneCount; ++zone) {
    first.intervals[static_cast<size_t>(zone)] =
        tariff.Interval(static_cast<tariff::TariffZone>(zone), plan.start_period);
  }
  report.stretches.push_back(first);
  for (const tariff::PeriodChange& change : plan.changes) {
    // Seconds are added before the conversion to local time, so a change one minute after 01:59
    // reads 03:00 when summer time begins.
    report.stretches.push_back({MomentAt(start + change.elapsed), change.period, change.intervals});
  }
  for (size_t zone = 0; zone < report.units.size(); ++zone) {
    report.units[zone] = plan.zones[zone].units;
  }
  return report;
}

}  // namespace app
