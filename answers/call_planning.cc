// A planned call from the tariff's planner, dated in local time.
#include "answers/call_planning.h"

#include <cassert>
#include <memory>

#include "dates/local_date_time.h"
#include "dates/zone_rules.h"
#include "tariff/call_plan.h"

namespace answers {

// Runs the planner over the call's length in seconds from its start, then turns its result into a
// CallReport. Offsets from the start become local times, and units are copied zone by zone. The
// report's holiday stays unset here.
CallReport ReportPlannedCall(const tariff::Tariff& tariff, std::time_t start, int32_t minutes,
                             tariff::DayKind kind) {
  assert(minutes >= 1);
  const int32_t length = minutes * 60;
  const std::shared_ptr<const dates::ZoneRules> time_zone = dates::ZoneRules::Current();
  const tariff::CallPlan plan =
      tariff::PlanCall(tariff, kind, length, tariff::LocalTimesFrom(start, *time_zone));

  CallReport report;
  report.minutes = minutes;
  report.day_kind = kind;
  report.start = dates::LocalDateTimeAt(start);
  // Adding elapsed seconds before converting keeps the true length across a clock change: 01:50 on
  // 31 March 1996 plus 25 minutes gives 03:15.
  report.end = dates::LocalDateTimeAt(start + length);
  // The planner's changes leave out the opening period, so it goes in first.
  report.stretches.push_back({report.start, plan.start_period, tariff.Intervals(kind, plan.start_period)});
  for (const tariff::PeriodChange& change : plan.changes) {
    report.stretches.push_back(
        {dates::LocalDateTimeAt(start + change.elapsed), change.period, change.intervals});
  }
  for (const tariff::TariffZone zone : tariff::kZones) report.units[zone] = plan.zones[zone].units;
  return report;
}

}  // namespace answers
