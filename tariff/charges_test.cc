// Charges: every cost cell the overview can show, and the unit meter second
// by second, across a period boundary and catching up after a delay.
#include "tariff/charges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tariff/schedule.h"
#include "testing/test_clock.h"

namespace tariff {
namespace {

constexpr const Tariff& kT = kTariff1996;

TEST(UnitsForDuration, RoundsUpToAWholeUnit) {
  const struct {
    int16_t minutes, interval, units;
    double dm;
  } cases[] = {
      {1, 23, 6, 0.72},     // Fern, Vormittag: 120 / 23 leaves a rest
      {1, 120, 1, 0.12},    // Region50, Mondschein: an exact fit adds nothing
      {3, 480, 1, 0.12},    // City, Mondschein: shorter than one unit
      {10, 40, 30, 3.60},   // Fern, Freizeit: exactly 30
      {45, 23, 235, 28.20}, // the largest charge of any table
  };
  for (const auto& c : cases) {
    const int16_t units = UnitsForDuration(c.minutes, c.interval);
    EXPECT_EQ(units, c.units) << c.minutes << " min at " << c.interval;
    EXPECT_DOUBLE_EQ(CostInDM(kT, units), c.dm);
  }
}

TEST(UnitsForDuration, EveryCostCellAgreesWithCeilingDivision) {
  for (const int16_t minutes : kT.cost_minutes) {
    for (const auto& zone : kT.unit_intervals) {
      for (const int16_t interval : zone) {
        const int expected = (minutes * 120 + interval - 1) / interval;
        EXPECT_EQ(UnitsForDuration(minutes, interval), expected) << minutes << " " << interval;
        EXPECT_NEAR(CostInDM(kT, UnitsForDuration(minutes, interval)), expected * 0.12, 1e-9);
      }
    }
  }
}

// Past 32,767 units (about a week of calling) a 16-bit count would wrap to
// negative units and DM.
TEST(CostInDM, ExactForEveryUnitCountAMeterCanReach) {
  for (int32_t units = 1; units <= 200'000; ++units) {
    ASSERT_EQ(std::llround(CostInDM(kT, units) * 100), units * 12LL) << units;
  }
  for (const int32_t units : {32'767, 32'768, 65'536, 1'000'000, 100'000'000,
                              std::numeric_limits<int32_t>::max()}) {
    EXPECT_EQ(std::llround(CostInDM(kT, units) * 100), units * 12LL) << units;
  }
}

TEST(CostInDM, TakesTheTariffsUnitPrice) {
  Tariff dearer = kTariff1996;
  dearer.unit_price_pfennig = 23;
  EXPECT_DOUBLE_EQ(CostInDM(dearer, 3), 0.69);
}

// One reading per call, at one fixed time of day.
ScriptedClock At(ClockTime t) { return ScriptedClock::Times({t}); }

struct MeterStep {
  int32_t elapsed;
  int16_t units;
  int32_t covered;
  double interval_seconds;
  double rest;
};

// The period in force as the stopwatch asks for it: by reading the clock.
PeriodSupplier ReadingFrom(const Schedule& schedule, Clock& clock) {
  return [&schedule, &clock] { return PeriodInForce(schedule, clock); };
}

void ExpectSteps(UnitMeter& meter, TariffZone zone, const Schedule& schedule,
                 ClockTime call_start, const std::vector<MeterStep>& steps) {
  for (const MeterStep& step : steps) {
    auto clock = At(SecondsToClockTime(ClockToSeconds(call_start) + step.elapsed));
    AdvanceMeter(meter, kT, zone, step.elapsed, ReadingFrom(schedule, clock));
    EXPECT_EQ(meter.units, step.units) << "at " << step.elapsed << " s";
    EXPECT_EQ(meter.covered, step.covered) << "at " << step.elapsed << " s";
    EXPECT_DOUBLE_EQ(MeterIntervalSeconds(meter), step.interval_seconds)
        << "at " << step.elapsed << " s";
    EXPECT_DOUBLE_EQ(MeterRest(meter, step.elapsed), step.rest) << "at " << step.elapsed << " s";
  }
}

Schedule Workday() {
  Schedule schedule;
  schedule.SelectSchedule(kT, true);
  return schedule;
}

TEST(UnitMeter, FernInVormittagSecondBySecond) {
  const Schedule schedule = Workday();
  UnitMeter meter;
  StartMeter(meter, kT, Fern, Vormittag);
  EXPECT_EQ(meter, (UnitMeter{23, 0, 1}));
  ExpectSteps(meter, Fern, schedule, 101500,
              {
                  {0, 1, 0, 11.5, 11.5},
                  {1, 1, 0, 11.5, 10.5},
                  {2, 1, 0, 11.5, 9.5},
                  {11, 1, 0, 11.5, 0.5},
                  {12, 2, 23, 11.5, 11.0},  // 24 >= 23: the second unit begins
                  {13, 2, 23, 11.5, 10.0},  // exactly 10.0: not a warning
                  {14, 2, 23, 11.5, 9.0},
                  {22, 2, 23, 11.5, 1.0},
                  {23, 3, 46, 11.5, 11.5},  // 46 >= 46: equality counts
              });
}

TEST(UnitMeter, CityInMondscheinChargesTheSecondUnitAt240Seconds) {
  const Schedule schedule = Workday();
  UnitMeter meter;
  StartMeter(meter, kT, City, Mondschein);
  ExpectSteps(meter, City, schedule, 220000,
              {{239, 1, 0, 240.0, 1.0}, {240, 2, 480, 240.0, 240.0}});
}

TEST(UnitMeter, CallIntoVormittagTakesTheNewIntervalOneUnitLater) {
  const Schedule schedule = Workday();
  UnitMeter fern, city;
  StartMeter(fern, kT, Fern, Freizeit);
  StartMeter(city, kT, City, Freizeit);
  // The call starts at 08:59:50; 09:00:00 is at 10 s.
  ExpectSteps(fern, Fern, schedule, 85950,
              {
                  {10, 1, 0, 20.0, 10.0},   // the running unit keeps its length
                  {19, 1, 0, 20.0, 1.0},
                  {20, 2, 40, 11.5, 11.5},  // unit 2 begins in Vormittag
                  {31, 2, 40, 11.5, 0.5},
                  {32, 3, 63, 11.5, 11.0},  // 64 >= 63
              });
  ExpectSteps(city, City, schedule, 85950,
              {{149, 1, 0, 150.0, 1.0}, {150, 2, 300, 90.0, 90.0}});
}

TEST(UnitMeter, RestStaysWithinTheUnitWhenAdvancedEverySecond) {
  const Schedule schedule = Workday();
  for (int zone = City; zone <= Fern; ++zone) {
    for (int period = Mondschein; period <= Nachmittag; ++period) {
      UnitMeter meter;
      StartMeter(meter, kT, static_cast<TariffZone>(zone), static_cast<TariffPeriod>(period));
      auto clock = At(101500);  // Vormittag throughout: intervals change after unit 1
      for (int32_t elapsed = 0; elapsed <= 3600; ++elapsed) {
        AdvanceMeter(meter, kT, static_cast<TariffZone>(zone), elapsed,
                     ReadingFrom(schedule, clock));
        const double rest = MeterRest(meter, elapsed);
        ASSERT_GE(rest, 0.5) << zone << "/" << period << " at " << elapsed;
        ASSERT_LE(rest, meter.interval / 2.0) << elapsed;
      }
    }
  }
}

TEST(UnitMeter, AMeterThatFellBehindCatchesUpOneUnitPerCall) {
  const Schedule schedule = Workday();
  UnitMeter meter;
  StartMeter(meter, kT, Fern, Vormittag);
  auto clock = At(103000);
  const PeriodSupplier period_now = ReadingFrom(schedule, clock);
  // Held up until 40 s: units 2, 3 and 4 begin at 11.5, 23 and 34.5 s.
  const struct {
    int16_t units;
    double rest;
  } calls[] = {{2, -17.0}, {3, -5.5}, {4, 6.0}, {4, 6.0}};
  for (const auto& call : calls) {
    AdvanceMeter(meter, kT, Fern, 40, period_now);
    EXPECT_EQ(meter.units, call.units);
    EXPECT_DOUBLE_EQ(MeterRest(meter, 40), call.rest);
  }
}

TEST(UnitMeter, NewUnitAtMidnightDuringTheScanTakesTheFirstEntry) {
  const Schedule schedule = Workday();
  UnitMeter meter;
  StartMeter(meter, kT, Fern, Freizeit);
  std::vector<ClockTime> readings(12, 235959);
  readings.push_back(0);
  auto clock = ScriptedClock::Times(readings);
  AdvanceMeter(meter, kT, Fern, 20, ReadingFrom(schedule, clock));
  EXPECT_EQ(meter.interval, kT.Interval(Fern, Mondschein));
}

TEST(UnitMeter, WarnsBelowTenSecondsOfRest) {
  EXPECT_TRUE(IsRestWarning(9.5));
  EXPECT_FALSE(IsRestWarning(10.0));
  EXPECT_FALSE(IsRestWarning(10.5));
  EXPECT_TRUE(IsRestWarning(0.5));
  EXPECT_TRUE(IsRestWarning(-17.0)) << "a lagging meter warns";
  // The rests of a Fern unit in Vormittag that the stopwatch shows.
  UnitMeter meter;
  StartMeter(meter, kT, Fern, Vormittag);
  EXPECT_TRUE(IsRestWarning(MeterRest(meter, 2)));   // 9.5
  EXPECT_FALSE(IsRestWarning(MeterRest(meter, 1)));  // 10.5
}

// The period is asked for only when a unit begins, so a supplier that reads
// the clock reads it no more often than that.
TEST(UnitMeter, AsksForThePeriodOnlyWhenAUnitBegins) {
  UnitMeter meter;
  StartMeter(meter, kT, Fern, Vormittag);
  int asked = 0;
  const PeriodSupplier period_now = [&asked] {
    ++asked;
    return Nacht;
  };
  for (int32_t elapsed = 0; elapsed <= 11; ++elapsed) {
    AdvanceMeter(meter, kT, Fern, elapsed, period_now);
  }
  EXPECT_EQ(asked, 0);
  AdvanceMeter(meter, kT, Fern, 12, period_now);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(meter.interval, kT.Interval(Fern, Nacht));
}

// A week and more at 11.5 s a unit: the count goes past 32,767 and the
// charge stays units * 12 Pfennig.
TEST(UnitMeter, AVeryLongCallKeepsCountingUnits) {
  UnitMeter meter;
  StartMeter(meter, kT, Fern, Vormittag);
  const PeriodSupplier vormittag = [] { return Vormittag; };
  const int32_t ten_days = 10 * 86'400;
  for (int32_t elapsed = 0; elapsed <= ten_days; ++elapsed) {
    AdvanceMeter(meter, kT, Fern, elapsed, vormittag);
  }
  EXPECT_EQ(meter.units, 2 * ten_days / 23 + 1);
  EXPECT_GT(meter.units, 32'767);
  EXPECT_NEAR(CostInDM(kT, meter.units), meter.units * 0.12, 1e-6);
  EXPECT_GE(MeterRest(meter, ten_days), 0.5);
}

}  // namespace
}  // namespace tariff
