// The meter of a list's calls: hand-worked charges within a period, across
// 18:00, across midnight into another kind of day, at the weekend and
// across both changes of summer time; then the same charge as the
// stopwatch's per-second meter for a table of calls and many random calls
// at the edges of periods, of days and of summer time.
#include "tariff/call_meter.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <random>
#include <vector>

#include "dates/zone_rules.h"
#include "tariff/call_plan.h"
#include "testing/german_time.h"

namespace tariff {
namespace {

using test_support::LocalTime;
using test_support::ScopedGermanTime;
using test_support::ScopedTimeZone;

constexpr const Tariff& kT = kTariff1996;

int32_t PerSecondUnits(DayKind kind, TariffZone zone, std::time_t start, int32_t seconds) {
  return PlanCall(kT, kind, seconds, LocalTimesFrom(start, *dates::ZoneRules::Current())).zones[zone].units;
}

struct MeterCase {
  const char* what;
  std::time_t start;
  int32_t seconds;
  DayKind kind;
  TariffZone zone;
  int32_t units;
};

TEST(CallMeter, HandWorkedCalls) {
  const ScopedGermanTime german;
  const MeterCase cases[] = {
      // Vormittag, 11.5 s a unit: units begin at 0, 11.5, ... 172.5 s; the
      // 16th at 172.5 s, the 17th would at 184 s.
      {"one period", LocalTime(1996, 2, 5, 10, 30, 0), 183, DayKind::Workday, TariffZone::Fern, 16},
      // 13.5 s until 18:00 (units at 0 to 108 s, nine of them), the tenth
      // begins at 121.5 s in Freizeit and runs 21.5 s, as do those at 143,
      // 164.5, ... 293.5 s: nine more.
      {"across 18:00", LocalTime(1996, 2, 5, 17, 58, 0), 300, DayKind::Workday,
       TariffZone::Region200, 18},
      // Fern from 17:55:12, 12.5 s a unit: the 24th begins at 287.5 s, at
      // 17:59:59.5, and takes the period of the next whole second, Freizeit
      // at 20 s, so no unit begins at 300 s and 305 s cost 24 units.
      {"a unit half a second before 18:00", LocalTime(1996, 2, 5, 17, 55, 12), 305,
       DayKind::Workday, TariffZone::Fern, 24},
      // A Friday call into Saturday keeps the workday schedule: 3 h of
      // Mondschein at 25 s (432 units), 3 h of Nacht at 120 s (90), then
      // Freizeit at 20 s from 05:00 (units at 0 to 1800 s of it, 91, the last
      // in the very last second).
      {"Friday night into Saturday", LocalTime(1996, 2, 9, 23, 0, 0), 23400, DayKind::Workday,
       TariffZone::Fern, 613},
      // The same hours from a Saturday: Mondschein until 05:00 (6 h at 25 s,
      // 864 units), then 91 units of Freizeit.
      {"Saturday night into Sunday", LocalTime(1996, 2, 10, 23, 0, 0), 23400, DayKind::Weekend,
       TariffZone::Fern, 955},
      // Freizeit at the weekend, 45 s a unit: units at 0, 45, ... 585 s.
      {"weekend afternoon", LocalTime(1996, 2, 10, 14, 0, 0), 600, DayKind::Weekend,
       TariffZone::Region50, 14},
      // 01:59:40 on 31 March: 20 s later the clock reads 03:00:00. Sunday's
      // Mondschein (25 s) holds on: units at 0, 25 and 50 s.
      {"into summer time, Sunday", LocalTime(1996, 3, 31, 1, 59, 40), 60, DayKind::Weekend,
       TariffZone::Fern, 3},
      // With the workday schedule Nacht begins at 20 s (03:00): the second
      // unit, at 25 s, runs 120 s.
      {"into summer time, workday schedule", LocalTime(1996, 3, 31, 1, 59, 40), 60,
       DayKind::Workday, TariffZone::Fern, 2},
      // 02:59:30 CEST on 27 October; 30 s later it is 02:00:00 CET. The
      // call lasts 60 s, not the -59 min the wall clock shows.
      {"out of summer time", LocalTime(1996, 10, 27, 2, 59, 30, 1), 60, DayKind::Weekend, TariffZone::Fern, 3},
      // No call is shorter than its first unit.
      {"no length", LocalTime(1996, 2, 5, 12, 0, 0), 0, DayKind::Workday, TariffZone::City, 1},
  };
  dates::UtcOffsets offsets(dates::ZoneRules::Current());
  for (const MeterCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Charge charge = CallMeter(kT).Meter(c.kind, c.zone, c.start, c.seconds, offsets);
    EXPECT_EQ(charge.units, c.units);
    EXPECT_EQ(charge.pfennig, int64_t{c.units} * 12);
    EXPECT_EQ(charge.units, PerSecondUnits(c.kind, c.zone, c.start, c.seconds));
  }
}

// Summer time that begins on a Wednesday at 08:00: the clock jumps from
// Freizeit straight into Vormittag in the middle of a workday.
TEST(CallMeter, AChangeOfSummerTimeThatChangesThePeriod) {
  const ScopedTimeZone zone("CET-1CEST,M3.5.3/8,M10.5.3/12");
  dates::UtcOffsets offsets(dates::ZoneRules::Current());
  // Wednesday 27 March 1996, 07:59:00: Freizeit (20 s) for a minute, units
  // at 0, 20 and 40 s; at 60 s it is 09:00, and units of 11.5 s begin at
  // 60, 71.5, 83, 94.5, 106 and 117.5 s.
  const std::time_t start = LocalTime(1996, 3, 27, 7, 59, 0);
  EXPECT_EQ(CallMeter(kT).Meter(DayKind::Workday, TariffZone::Fern, start, 120, offsets).units, 9);
  EXPECT_EQ(PerSecondUnits(DayKind::Workday, TariffZone::Fern, start, 120), 9);
}

// Random calls, every kind of day and zone, starting within minutes of a
// change of period, of midnight or of summer time, some lasting hours.
void ExpectSameAsPerSecondMeter(const std::vector<std::time_t>& edges, uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> pick_edge(0, static_cast<int>(edges.size()) - 1);
  std::uniform_int_distribution<int> near(-600, 600);
  std::uniform_int_distribution<int> short_call(0, 900);
  std::uniform_int_distribution<int> long_call(0, 4 * 3600);
  std::uniform_int_distribution<int> zone(0, kZoneCount - 1);
  const CallMeter meter(kT);
  dates::UtcOffsets offsets(dates::ZoneRules::Current());
  for (int i = 0; i < 1500; ++i) {
    const std::time_t start = edges[static_cast<size_t>(pick_edge(random))] + near(random);
    const int32_t seconds = i % 10 == 0 ? long_call(random) : short_call(random);
    const DayKind kind = i % 2 == 0 ? DayKind::Workday : DayKind::Weekend;
    const auto z = static_cast<TariffZone>(zone(random));
    ASSERT_EQ(meter.Meter(kind, z, start, seconds, offsets).units,
              PerSecondUnits(kind, z, start, seconds))
        << "start " << start << ", " << seconds << " s, zone " << static_cast<int>(z)
        << (kind == DayKind::Workday ? ", workday" : ", weekend");
  }
}

TEST(CallMeter, SameAsThePerSecondMeterForRandomCalls) {
  const ScopedGermanTime german;
  std::vector<std::time_t> edges;
  for (const int hour : {0, 2, 5, 9, 12, 18, 21}) {
    edges.push_back(LocalTime(1996, 2, 5, hour, 0, 0));   // a Monday
    edges.push_back(LocalTime(1996, 2, 10, hour, 0, 0));  // a Saturday
  }
  edges.push_back(LocalTime(1996, 3, 31, 1, 59, 0));  // summer time begins at 02:00
  edges.push_back(LocalTime(1996, 10, 27, 1, 50, 0));  // and ends at 03:00 summer time
  edges.push_back(LocalTime(1996, 10, 27, 3, 10, 0));
  ExpectSameAsPerSecondMeter(edges, 1996);
}

TEST(CallMeter, SameAsThePerSecondMeterWhenSummerTimeChangesOnAWorkday) {
  const ScopedTimeZone zone("CET-1CEST,M3.5.3/8,M10.5.3/12");
  // Summer time begins at 08:00 on Wednesday 27 March and ends at 12:00 on
  // Wednesday 30 October 1996.
  const std::vector<std::time_t> edges = {
      LocalTime(1996, 3, 27, 7, 55, 0), LocalTime(1996, 3, 27, 9, 5, 0), LocalTime(1996, 10, 30, 10, 55, 0),
      LocalTime(1996, 10, 30, 12, 5, 0), LocalTime(1996, 10, 30, 17, 55, 0)};
  ExpectSameAsPerSecondMeter(edges, 27);
}

TEST(UtcOffsets, SteadyUpToTheChangeOfSummerTime) {
  const ScopedGermanTime german;
  dates::UtcOffsets offsets(dates::ZoneRules::Current());
  EXPECT_EQ(offsets.SteadyOver(LocalTime(1996, 2, 5, 0, 0, 0), LocalTime(1996, 2, 9, 23, 0, 0)), 3600);
  EXPECT_EQ(offsets.SteadyOver(LocalTime(1996, 7, 1, 12, 0, 0), LocalTime(1996, 7, 1, 12, 0, 0)), 7200);
  EXPECT_EQ(offsets.SteadyOver(LocalTime(1996, 3, 30, 12, 0, 0), LocalTime(1996, 3, 31, 12, 0, 0)),
            std::nullopt);
  // Up to the last second of winter time on the day of the change the
  // offset holds; the change's first second is summer time.
  EXPECT_EQ(offsets.SteadyOver(LocalTime(1996, 3, 30, 12, 0, 0), LocalTime(1996, 3, 31, 1, 59, 59)),
            3600);
  EXPECT_EQ(offsets.SteadyOver(LocalTime(1996, 3, 30, 12, 0, 0), LocalTime(1996, 3, 31, 3, 0, 0)),
            std::nullopt);

  // 05.02.1996 10:30 is 09:30 UTC; near a change the point is not given.
  const int64_t wall = (int64_t{9531} * dates::kSecondsPerDay) + 10 * 3600 + 30 * 60;
  EXPECT_EQ(offsets.PointOfWallClock(wall), LocalTime(1996, 2, 5, 10, 30, 0));
  const int64_t skipped = (int64_t{9586} * dates::kSecondsPerDay) + 2 * 3600 + 30 * 60;  // 31.03.
  EXPECT_EQ(offsets.PointOfWallClock(skipped), std::nullopt);
}

}  // namespace
}  // namespace tariff
