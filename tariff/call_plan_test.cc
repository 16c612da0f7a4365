// Planned calls: within one period, across a change of period (18:00, 02:00,
// the weekend's 21:00), across midnight and across the change to summer
// time, with the moments at which the period changes.
#include "tariff/call_plan.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <optional>

#include "dates/utc_offsets.h"
#include "dates/zone_rules.h"
#include "tariff/charges.h"
#include "testing/german_time.h"

namespace tariff {
namespace {

constexpr const Tariff& kT = kTariff1996;

// Times of day from `start` on, one second a second, through midnight; for
// a day without a change of summer time.
TimeOfDayAt TimesFrom(dates::ClockTime start) {
  const int32_t start_seconds = dates::ClockToSeconds(start);
  return [start_seconds](int32_t elapsed) {
    return dates::SecondsToClockTime(
        static_cast<int32_t>((int64_t{start_seconds} + elapsed) % dates::kSecondsPerDay));
  };
}

struct PlanCase {
  const char* what;
  DayKind kind;
  dates::ClockTime start;
  int32_t seconds;
  std::array<int32_t, kZoneCount> units;  // City, Region 50, Region 200, Fern
  std::optional<PeriodChange> change;     // the one change of period, if any
};

TEST(PlanCall, UnitsAndChangesOfPeriod) {
  const PlanCase cases[] = {
      // Vormittag: 90, 26, 12 and 11.5 s a unit. A unit that begins in the
      // last second counts, as the stopwatch shows it then: Region 200's
      // sixth unit begins at 60 s.
      {"one period", DayKind::Workday, 101500, 60, {1, 3, 6, 6}, std::nullopt},
      // Nachmittag until 18:00, then Freizeit; Fern's units begin at 0,
      // 12.5, 25, 37.5, 50 and 62.5 s at 12.5 s, then at 20 s each (82.5,
      // 102.5), so 8 units after two minutes.
      {"across 18:00", DayKind::Workday, 175900, 120, {2, 4, 8, 8},
       PeriodChange{60, 180000, TariffPeriod::Freizeit, {300, 90, 43, 40}}},
      // Fern's third unit begins at 50 s, in Nacht, and runs 120 s.
      {"across 02:00", DayKind::Workday, 15930, 90, {1, 2, 2, 3},
       PeriodChange{30, 20000, TariffPeriod::Nacht, {480, 240, 240, 240}}},
      // Mondschein on both sides of midnight: no change of period.
      {"across midnight", DayKind::Workday, 235930, 60, {1, 2, 3, 3}, std::nullopt},
      {"weekend, across 21:00", DayKind::Weekend, 205900, 120, {1, 3, 5, 6},
       PeriodChange{60, 210000, TariffPeriod::Mondschein, {480, 120, 60, 50}}},
  };
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(c.what);
    const CallPlan plan = PlanCall(kT, c.kind, c.seconds, TimesFrom(c.start));
    for (const TariffZone zone : kZones) {
      const Charge& charge = plan.zones[zone];
      EXPECT_EQ(charge.units, c.units[static_cast<size_t>(zone)]) << static_cast<int>(zone);
      EXPECT_EQ(charge.pfennig, int64_t{charge.units} * 12);
    }
    if (c.change) {
      ASSERT_EQ(plan.changes.size(), 1u);
      const PeriodChange& got = plan.changes[0];
      EXPECT_EQ(got.elapsed, c.change->elapsed);
      EXPECT_EQ(got.time_of_day, c.change->time_of_day);
      EXPECT_EQ(got.period, c.change->period);
      EXPECT_EQ(got.intervals, c.change->intervals);
    } else {
      EXPECT_TRUE(plan.changes.empty());
    }
  }
}

TEST(PlanCall, ARunOfPeriodsInOneLongCall) {
  // 04:00 to 13:00 on a workday: Nacht, then Freizeit at 05:00, Vormittag at
  // 09:00 and Nachmittag at 12:00.
  const CallPlan plan = PlanCall(kT, DayKind::Workday, 9 * 3600, TimesFrom(40000));
  EXPECT_EQ(plan.start_period, TariffPeriod::Nacht);
  ASSERT_EQ(plan.changes.size(), 3u);
  EXPECT_EQ(plan.changes[0].elapsed, 3600);
  EXPECT_EQ(plan.changes[0].period, TariffPeriod::Freizeit);
  EXPECT_EQ(plan.changes[1].time_of_day, 90000);
  EXPECT_EQ(plan.changes[1].period, TariffPeriod::Vormittag);
  EXPECT_EQ(plan.changes[2].elapsed, 8 * 3600);
  EXPECT_EQ(plan.changes[2].intervals[TariffZone::Fern], 25);
}

TEST(PlanCall, ACallOfNoLengthCostsOneUnit) {
  const CallPlan plan = PlanCall(kT, DayKind::Weekend, 0, TimesFrom(120000));
  EXPECT_EQ(plan.start_period, TariffPeriod::Freizeit);
  for (const Charge& charge : plan.zones) {
    EXPECT_EQ(charge.units, 1);
    EXPECT_EQ(charge.pfennig, 12);
  }
}

// 31 March 1996, 01:59:40 CET, is 00:59:40 UTC.
std::time_t BeforeSummerTime1996() {
  using namespace std::chrono;  // NOLINT: literals of the calendar
  return system_clock::to_time_t(sys_days{year{1996} / March / 31} + hours{0} + minutes{59} +
                                 seconds{40});
}

// At 02:00 CET the clock goes on to 03:00 CEST; the call's true length
// counts, not the hour the clock skipped.
TEST(PlanCall, AcrossTheChangeToSummerTimeTheTrueLengthCounts) {
  const test_support::ScopedGermanTime german_time;
  const std::shared_ptr<const dates::ZoneRules> zone = dates::ZoneRules::Current();
  const TimeOfDayAt local = LocalTimesFrom(BeforeSummerTime1996(), *zone);
  ASSERT_EQ(local(0), 15940);
  ASSERT_EQ(local(20), 30000);

  // The weekend schedule of that Sunday: Mondschein throughout.
  const CallPlan sunday = PlanCall(kT, DayKind::Weekend, 60, local);
  EXPECT_TRUE(sunday.changes.empty());
  EXPECT_EQ(sunday.zones[TariffZone::Fern].units, 3);   // 25 s a unit
  EXPECT_EQ(sunday.zones[TariffZone::City].units, 1);   // 240 s a unit

  // The workday schedule chosen with W: at 03:00 CEST Nacht is in force.
  const CallPlan workday = PlanCall(kT, DayKind::Workday, 60, local);
  ASSERT_EQ(workday.changes.size(), 1u);
  EXPECT_EQ(workday.changes[0].elapsed, 20);
  EXPECT_EQ(workday.changes[0].time_of_day, 30000);
  EXPECT_EQ(workday.changes[0].period, TariffPeriod::Nacht);
  // Fern: the first unit (25 s) ends at 25 s, in Nacht; the second runs 120 s.
  EXPECT_EQ(workday.zones[TariffZone::Fern].units, 2);
}

}  // namespace
}  // namespace tariff
