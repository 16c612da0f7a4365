// Charges: every cost cell the overview can show, and the unit meter second
// by second, across a period boundary and catching up after a delay.
#include "tariff/charges.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tariff/test_clock.h"

namespace tariff {
namespace {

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
    EXPECT_DOUBLE_EQ(CostInDM(units), c.dm);
  }
}

TEST(UnitsForDuration, EveryCostCellAgreesWithCeilingDivision) {
  for (const int16_t minutes : CostMinutes) {
    for (const auto& zone : UnitIntervals) {
      for (const int16_t interval : zone) {
        const int expected = (minutes * 120 + interval - 1) / interval;
        EXPECT_EQ(UnitsForDuration(minutes, interval), expected) << minutes << " " << interval;
        EXPECT_NEAR(CostInDM(UnitsForDuration(minutes, interval)), expected * 0.12, 1e-9);
      }
    }
  }
}

TEST(CostInDM, ExactForEveryUnitCount) {
  for (int units = 1; units <= 32767; ++units) {
    const double dm = CostInDM(static_cast<int16_t>(units));
    ASSERT_EQ(std::llround(dm * 100), units * 12LL) << units;
  }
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

void ExpectSteps(UnitMeter& meter, TariffZone zone, const Schedule& schedule,
                 ClockTime call_start, const std::vector<MeterStep>& steps) {
  for (const MeterStep& step : steps) {
    const int32_t s = ClockToSeconds(call_start) + step.elapsed;
    auto clock = At(s / 3600 * 10000 + s / 60 % 60 * 100 + s % 60);
    AdvanceMeter(meter, zone, step.elapsed, schedule, clock);
    EXPECT_EQ(meter.units, step.units) << "at " << step.elapsed << " s";
    EXPECT_EQ(meter.covered, step.covered) << "at " << step.elapsed << " s";
    EXPECT_DOUBLE_EQ(MeterIntervalSeconds(meter), step.interval_seconds)
        << "at " << step.elapsed << " s";
    EXPECT_DOUBLE_EQ(MeterRest(meter, step.elapsed), step.rest) << "at " << step.elapsed << " s";
  }
}

Schedule Workday() {
  Schedule schedule;
  schedule.SelectSchedule(true);
  return schedule;
}

TEST(UnitMeter, FernInVormittagSecondBySecond) {
  const Schedule schedule = Workday();
  UnitMeter meter;
  StartMeter(meter, Fern, Vormittag);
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
  StartMeter(meter, City, Mondschein);
  ExpectSteps(meter, City, schedule, 220000,
              {{239, 1, 0, 240.0, 1.0}, {240, 2, 480, 240.0, 240.0}});
}

TEST(UnitMeter, CallIntoVormittagTakesTheNewIntervalOneUnitLater) {
  const Schedule schedule = Workday();
  UnitMeter fern, city;
  StartMeter(fern, Fern, Freizeit);
  StartMeter(city, City, Freizeit);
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
      StartMeter(meter, static_cast<TariffZone>(zone), static_cast<TariffPeriod>(period));
      auto clock = At(101500);  // Vormittag throughout: intervals change after unit 1
      for (int32_t elapsed = 0; elapsed <= 3600; ++elapsed) {
        AdvanceMeter(meter, static_cast<TariffZone>(zone), elapsed, schedule, clock);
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
  StartMeter(meter, Fern, Vormittag);
  auto clock = At(103000);
  // Held up until 40 s: units 2, 3 and 4 begin at 11.5, 23 and 34.5 s.
  const struct {
    int16_t units;
    double rest;
  } calls[] = {{2, -17.0}, {3, -5.5}, {4, 6.0}, {4, 6.0}};
  for (const auto& call : calls) {
    AdvanceMeter(meter, Fern, 40, schedule, clock);
    EXPECT_EQ(meter.units, call.units);
    EXPECT_DOUBLE_EQ(MeterRest(meter, 40), call.rest);
  }
}

TEST(UnitMeter, NewUnitAtMidnightDuringTheScanTakesTheFirstEntry) {
  const Schedule schedule = Workday();
  UnitMeter meter;
  StartMeter(meter, Fern, Freizeit);
  std::vector<ClockTime> readings(12, 235959);
  readings.push_back(0);
  auto clock = ScriptedClock::Times(readings);
  AdvanceMeter(meter, Fern, 20, schedule, clock);
  EXPECT_EQ(meter.interval, UnitIntervals[Fern][Mondschein]);
}

}  // namespace
}  // namespace tariff
