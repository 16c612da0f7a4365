// The runs of equal charge against trying every second: each start of a
// span charged alone by the list meter (which its own test holds equal to
// the stopwatch's meter), and the first start of each run by the
// stopwatch's meter itself, over a workday, a weekend, a holiday, both
// changes of summer time in 1996 with either schedule, the change of
// year, a call of a whole day and City Weekend.
#include "tariff/start_costs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "dates/zone_rules.h"
#include "tariff/call_meter.h"
#include "tariff/call_plan.h"
#include "testing/german_time.h"

namespace tariff {
namespace {

using test_support::LocalTime;
using test_support::ScopedGermanTime;

struct SpanCase {
  const char* what;
  std::time_t from, until;
  int32_t minutes;
  std::optional<DayKind> chosen;  // else the kind of the start's day
  bool city_weekend = false;
  bool per_second_meter = true;  // also the stopwatch's meter at each run's first start
};

std::vector<StartRun> RunsOf(const StartCosts& costs, TariffZone zone) {
  std::vector<StartRun> runs;
  costs.ForEachRun(zone, [&](const StartRun& run) { runs.push_back(run); });
  return runs;
}

TEST(StartCosts, EveryStartCostsWhatItsRunSays) {
  const ScopedGermanTime german;
  const SpanCase cases[] = {
      {"a workday", LocalTime(1996, 2, 5, 0, 0, 0), LocalTime(1996, 2, 5, 23, 59, 59), 30, {}},
      {"Friday into the weekend", LocalTime(1996, 2, 9, 12, 0, 0), LocalTime(1996, 2, 10, 23, 0, 0), 183, {}},
      {"Maundy Thursday into Good Friday", LocalTime(1996, 4, 4, 12, 0, 0), LocalTime(1996, 4, 5, 12, 0, 0),
       90, {}},
      {"into summer time", LocalTime(1996, 3, 30, 12, 0, 0), LocalTime(1996, 3, 31, 12, 0, 0), 30, {}},
      {"into summer time, workday schedule", LocalTime(1996, 3, 30, 20, 0, 0),
       LocalTime(1996, 3, 31, 10, 0, 0), 45, DayKind::Workday},
      {"out of summer time", LocalTime(1996, 10, 26, 12, 0, 0), LocalTime(1996, 10, 27, 12, 0, 0), 30, {}},
      {"out of summer time, workday schedule", LocalTime(1996, 10, 26, 20, 0, 0),
       LocalTime(1996, 10, 27, 10, 0, 0), 75, DayKind::Workday},
      {"the change of year", LocalTime(1996, 12, 31, 12, 0, 0), LocalTime(1997, 1, 1, 12, 0, 0), 60, {}},
      {"City Weekend, Friday into Saturday", LocalTime(1996, 12, 6, 12, 0, 0),
       LocalTime(1996, 12, 7, 12, 0, 0), 30, {}, true},
      {"a call of a day, from a Friday", LocalTime(1996, 2, 9, 0, 0, 0), LocalTime(1996, 2, 9, 23, 59, 59),
       1440, {}, false, false},
  };
  for (const SpanCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Tariff tariff = c.city_weekend ? WithWeekendRate(kTariff1996) : kTariff1996;
    const StartDayKind kind_of = [&](const dates::CalendarDay& date) {
      return c.chosen.value_or(KindOfDay(tariff, date));
    };
    const int32_t length = c.minutes * 60;
    const std::shared_ptr<const dates::ZoneRules> time_zone = dates::ZoneRules::Current();
    const StartCosts costs(tariff, c.from, c.until, length, kind_of, *time_zone);
    const CallMeter meter(tariff);
    dates::UtcOffsets offsets(time_zone);
    std::vector<DayKind> kinds;  // by start
    for (std::time_t start = c.from; start <= c.until; ++start) {
      kinds.push_back(kind_of(dates::DateOfReading(dates::ZoneReading(*time_zone, start, 0))));
    }
    const auto kind_at = [&](std::time_t start) { return kinds[static_cast<size_t>(start - c.from)]; };
    for (const TariffZone zone : kZones) {
      SCOPED_TRACE(static_cast<int>(zone));
      const std::vector<StartRun> runs = RunsOf(costs, zone);
      ASSERT_FALSE(runs.empty());
      EXPECT_EQ(runs.front().first, c.from);
      EXPECT_EQ(runs.back().last, c.until);
      for (size_t i = 0; i < runs.size(); ++i) {
        const StartRun& run = runs[i];
        ASSERT_LE(run.first, run.last);
        if (i > 0) {
          ASSERT_EQ(run.first, runs[i - 1].last + 1);
          ASSERT_NE(run.charge, runs[i - 1].charge);
        }
        for (std::time_t start = run.first; start <= run.last; ++start) {
          ASSERT_EQ(meter.Meter(kind_at(start), zone, start, length, offsets), run.charge) << "start " << start;
        }
        if (c.per_second_meter) {
          ASSERT_EQ(PlanCall(tariff, kind_at(run.first), length, LocalTimesFrom(run.first, *time_zone)).zones[zone], run.charge)
              << "start " << run.first;
        }
      }
    }
  }
}

// The runs a user reads off: 30 minutes of Fern on a Monday night at the
// Mondschein (25 s) and Nacht (120 s) intervals. From 21:00 on, units
// begin at 0, 25, ... 1800 s (73); from 01:30:25 the one at 1775 s is seen
// at 02:00:00 and runs 120 s, past the end (72). From 01:59:35 on, the
// second unit is seen at 02:00:00: 1 + 15 units of 120 s from 25 s on
// (16), until from 04:32:00 the unit at 1680 s is seen in Freizeit.
TEST(StartCosts, TheNightOfAMondayForFern) {
  const ScopedGermanTime german;
  const StartCosts costs(kTariff1996, LocalTime(1996, 2, 5, 21, 0, 0),
                         LocalTime(1996, 2, 6, 6, 0, 0), 30 * 60,
                         [](const dates::CalendarDay& date) { return KindOfDay(kTariff1996, date); },
                         *dates::ZoneRules::Current());
  const std::vector<StartRun> runs = RunsOf(costs, TariffZone::Fern);
  ASSERT_GE(runs.size(), 3U);
  // 1800 s at 25 s: units at 0 to 1800 s, the last in the very last second.
  EXPECT_EQ(runs.front().first, LocalTime(1996, 2, 5, 21, 0, 0));
  EXPECT_EQ(runs.front().last, LocalTime(1996, 2, 6, 1, 30, 24));
  EXPECT_EQ(runs.front().charge.units, 73);
  const auto cheapest = std::min_element(runs.begin(), runs.end(), [](const StartRun& a, const StartRun& b) {
    return a.charge.units < b.charge.units;
  });
  EXPECT_EQ(cheapest->charge.units, 16);
  EXPECT_EQ(cheapest->first, LocalTime(1996, 2, 6, 1, 59, 35));
  EXPECT_EQ(cheapest->last, LocalTime(1996, 2, 6, 4, 31, 59));
}

}  // namespace
}  // namespace tariff
