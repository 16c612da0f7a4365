// Charges: every cost cell the overview can show, and the unit meter second
// by second, across a period boundary and catching up after a delay.
#include "tariff/charges.h"

#include <gtest/gtest.h>

#include <limits>

#include "tariff/schedule.h"
#include "testing/test_clock.h"

namespace tariff {
namespace {

using test_support::ReadClockTime;
using test_support::ScriptedClock;

constexpr const Tariff& kT = kTariff1996;

TEST(UnitsForDuration, RoundsUpToAWholeUnit) {
  const struct {
    int16_t minutes, interval, units;
    int64_t pfennig;
  } cases[] = {
      {1, 23, 6, 72},       // Fern, Vormittag: 120 / 23 leaves a rest
      {1, 120, 1, 12},      // Region50, Mondschein: an exact fit adds nothing
      {3, 480, 1, 12},      // City, Mondschein: shorter than one unit
      {10, 40, 30, 360},    // Fern, Freizeit: exactly 30
      {45, 23, 235, 2820},  // the largest charge of any table
      {3, 43, 9, 108},      // Region200, Freizeit: 180 s at 21.5 s is 8.4 units
      {45, 180, 30, 360},   // City, Vormittag: 45 min at 90 s, an exact fit
      {10, 24, 50, 600},    // Region200, Vormittag: 600 s at 12 s, the unit at the end not counted
  };
  for (const auto& c : cases) {
    const int16_t units = UnitsForDuration(c.minutes, c.interval);
    EXPECT_EQ(units, c.units) << c.minutes << " min at " << c.interval;
    EXPECT_EQ(ChargeOf(kT, units), (Charge{c.units, c.pfennig}));
  }
}

// Past 32,767 units (about a week of calling) a 16-bit count would wrap,
// and past 2^31 Pfennig (a bill of 179 million units) a 32-bit one.
TEST(PriceOf, CountsInPfennigWithoutWrapping) {
  for (const int64_t units : {int64_t{32'768}, int64_t{std::numeric_limits<int32_t>::max()},
                              int64_t{1} << 40}) {
    EXPECT_EQ(PriceOf(kT, units), units * 12) << units;
  }
  EXPECT_EQ(ChargeOf(kT, std::numeric_limits<int32_t>::max()).pfennig, 25'769'803'764);
  Tariff dearer = kTariff1996;
  dearer.unit_price_pfennig = 23;
  EXPECT_EQ(PriceOf(dearer, 3), 69);
}

// One reading per call, at one fixed time of day.
ScriptedClock At(dates::ClockTime t) { return ScriptedClock::Times({t}); }

struct MeterStep {
  int32_t elapsed;
  int16_t units;
  int32_t covered;
  // Half-seconds: 23 is 11.5 s.
  int16_t interval;
  int64_t rest;
};

// The period in force on a workday as the stopwatch asks for it: by
// reading the clock.
PeriodSupplier ReadingFrom(dates::Clock& clock) {
  return [&clock] { return PeriodAt(kT, DayKind::Workday, ReadClockTime(clock)); };
}

void ExpectSteps(UnitMeter& meter, TariffZone zone, dates::ClockTime call_start,
                 const std::vector<MeterStep>& steps) {
  for (const MeterStep& step : steps) {
    auto clock = At(dates::SecondsToClockTime(dates::ClockToSeconds(call_start) + step.elapsed));
    AdvanceMeter(meter, kT, DayKind::Workday, zone, step.elapsed, ReadingFrom(clock));
    EXPECT_EQ(meter.units, step.units) << "at " << step.elapsed << " s";
    EXPECT_EQ(meter.covered, step.covered) << "at " << step.elapsed << " s";
    EXPECT_EQ(meter.interval, step.interval) << "at " << step.elapsed << " s";
    EXPECT_EQ(MeterRest(meter, step.elapsed), step.rest) << "at " << step.elapsed << " s";
  }
}

// A meter starts with one unit of its first period; each later unit takes
// the interval of the period in force when it begins.
TEST(UnitMeter, ChargesEachUnitWhenItBegins) {
  const struct {
    const char* what;
    TariffZone zone;
    TariffPeriod first;
    dates::ClockTime call_start;
    std::vector<MeterStep> steps;
  } cases[] = {
      {"Fern in Vormittag second by second", TariffZone::Fern, TariffPeriod::Vormittag, 101500,
       {
           {0, 1, 0, 23, 23},
           {1, 1, 0, 23, 21},
           {2, 1, 0, 23, 19},
           {11, 1, 0, 23, 1},
           {12, 2, 23, 23, 22},  // 24 >= 23: the second unit begins
           {13, 2, 23, 23, 20},  // exactly 10 s: not a warning
           {14, 2, 23, 23, 18},
           {22, 2, 23, 23, 2},
           {23, 3, 46, 23, 23},  // 46 >= 46: equality counts
       }},
      {"City in Mondschein: the second unit at 240 s", TariffZone::City, TariffPeriod::Mondschein,
       220000, {{239, 1, 0, 480, 2}, {240, 2, 480, 480, 480}}},
      // From 08:59:50 into Vormittag, which begins at 10 s: the new interval
      // comes one unit later.
      {"Fern into Vormittag", TariffZone::Fern, TariffPeriod::Freizeit, 85950,
       {
           {10, 1, 0, 40, 20},   // the running unit keeps its length
           {19, 1, 0, 40, 2},
           {20, 2, 40, 23, 23},  // unit 2 begins in Vormittag
           {31, 2, 40, 23, 1},
           {32, 3, 63, 23, 22},  // 64 >= 63
       }},
      {"City into Vormittag", TariffZone::City, TariffPeriod::Freizeit, 85950,
       {{149, 1, 0, 300, 2}, {150, 2, 300, 180, 180}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UnitMeter meter;
    StartMeter(meter, kT, DayKind::Workday, c.zone, c.first);
    EXPECT_EQ(meter, (UnitMeter{c.steps.front().interval, 0, 1}));
    ExpectSteps(meter, c.zone, c.call_start, c.steps);
  }
}

TEST(UnitMeter, RestStaysWithinTheUnitWhenAdvancedEverySecond) {
  for (int zone = 0; zone < kZoneCount; ++zone) {
    for (int period = 0; period < kPeriodCount; ++period) {
      UnitMeter meter;
      StartMeter(meter, kT, DayKind::Workday, static_cast<TariffZone>(zone), static_cast<TariffPeriod>(period));
      auto clock = At(101500);  // Vormittag throughout: intervals change after unit 1
      for (int32_t elapsed = 0; elapsed <= 3600; ++elapsed) {
        AdvanceMeter(meter, kT, DayKind::Workday, static_cast<TariffZone>(zone), elapsed,
                     ReadingFrom(clock));
        const int64_t rest = MeterRest(meter, elapsed);
        ASSERT_GE(rest, 1) << zone << "/" << period << " at " << elapsed;
        ASSERT_LE(rest, meter.interval) << elapsed;
      }
    }
  }
}

TEST(UnitMeter, AMeterThatFellBehindCatchesUpOneUnitPerCall) {
  UnitMeter meter;
  StartMeter(meter, kT, DayKind::Workday, TariffZone::Fern, TariffPeriod::Vormittag);
  auto clock = At(103000);
  const PeriodSupplier period_now = ReadingFrom(clock);
  // Held up until 40 s: units 2, 3 and 4 begin at 11.5, 23 and 34.5 s.
  const struct {
    int16_t units;
    int64_t rest;  // half-seconds
  } calls[] = {{2, -34}, {3, -11}, {4, 12}, {4, 12}};
  for (const auto& call : calls) {
    AdvanceMeter(meter, kT, DayKind::Workday, TariffZone::Fern, 40, period_now);
    EXPECT_EQ(meter.units, call.units);
    EXPECT_EQ(MeterRest(meter, 40), call.rest);
  }
}

TEST(UnitMeter, NewUnitAfterAFailedClockReadingTakesMidnightsPeriod) {
  UnitMeter meter;
  StartMeter(meter, kT, DayKind::Workday, TariffZone::Fern, TariffPeriod::Freizeit);
  ScriptedClock clock({dates::ClockReading{}});
  AdvanceMeter(meter, kT, DayKind::Workday, TariffZone::Fern, 20, ReadingFrom(clock));
  EXPECT_EQ(meter.interval, kT.Interval(TariffZone::Fern, TariffPeriod::Mondschein));
}

TEST(UnitMeter, WarnsBelowTenSecondsOfRest) {
  // The rests of a Fern unit in Vormittag that the stopwatch shows.
  UnitMeter meter;
  StartMeter(meter, kT, DayKind::Workday, TariffZone::Fern, TariffPeriod::Vormittag);
  EXPECT_TRUE(IsRestWarning(MeterRest(meter, 2)));   // 9.5 s
  EXPECT_FALSE(IsRestWarning(MeterRest(meter, 1)));  // 10.5 s
}

// The period is asked for only when a unit begins, so a supplier that reads
// the clock reads it no more often than that.
TEST(UnitMeter, AsksForThePeriodOnlyWhenAUnitBegins) {
  UnitMeter meter;
  StartMeter(meter, kT, DayKind::Workday, TariffZone::Fern, TariffPeriod::Vormittag);
  int asked = 0;
  const PeriodSupplier period_now = [&asked] {
    ++asked;
    return TariffPeriod::Nacht;
  };
  for (int32_t elapsed = 0; elapsed <= 11; ++elapsed) {
    AdvanceMeter(meter, kT, DayKind::Workday, TariffZone::Fern, elapsed, period_now);
  }
  EXPECT_EQ(asked, 0);
  AdvanceMeter(meter, kT, DayKind::Workday, TariffZone::Fern, 12, period_now);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(meter.interval, kT.Interval(TariffZone::Fern, TariffPeriod::Nacht));
}

// A week and more at 11.5 s a unit: the count goes past 32,767 and the
// charge stays units * 12 Pfennig.
TEST(UnitMeter, AVeryLongCallKeepsCountingUnits) {
  UnitMeter meter;
  StartMeter(meter, kT, DayKind::Workday, TariffZone::Fern, TariffPeriod::Vormittag);
  const PeriodSupplier vormittag = [] { return TariffPeriod::Vormittag; };
  const int32_t ten_days = 10 * 86'400;
  for (int32_t elapsed = 0; elapsed <= ten_days; ++elapsed) {
    AdvanceMeter(meter, kT, DayKind::Workday, TariffZone::Fern, elapsed, vormittag);
  }
  EXPECT_EQ(meter.units, 2 * ten_days / 23 + 1);
  EXPECT_GT(meter.units, 32'767);
  EXPECT_EQ(ChargeOf(kT, meter.units).pfennig, int64_t{meter.units} * 12);
  EXPECT_GE(MeterRest(meter, ten_days), 1);
}

}  // namespace
}  // namespace tariff
