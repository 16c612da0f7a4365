// The weekend rate a customer books on top of the tariff (City Weekend):
// which interval a unit takes by kind of day, zone and period, from which
// day it charges, and calls metered by it in the list meter, the planner
// and the day's table alike.
#include <gtest/gtest.h>

#include <memory>

#include "dates/zone_rules.h"
#include "tariff/call_meter.h"
#include "tariff/call_plan.h"
#include "tariff/day_table.h"
#include "tariff/tables.h"
#include "testing/german_time.h"

namespace tariff {
namespace {

using test_support::LocalTime;
using test_support::ScopedGermanTime;

constexpr const Tariff& kOffered = kTariff1996;
constexpr Tariff kBooked = WithWeekendRate(kTariff1996);

TEST(WeekendRate, CityAtTheMondscheinIntervalAllDayOnWeekendDaysOnly) {
  const struct {
    const Tariff& tariff;
    DayKind kind;
    TariffZone zone;
    TariffPeriod period;
    int16_t interval;  // half-seconds
  } cases[] = {
      {kBooked, DayKind::Weekend, TariffZone::City, TariffPeriod::Freizeit, 480},
      {kBooked, DayKind::Weekend, TariffZone::City, TariffPeriod::Mondschein, 480},
      {kBooked, DayKind::Workday, TariffZone::City, TariffPeriod::Vormittag, 180},
      {kBooked, DayKind::Workday, TariffZone::City, TariffPeriod::Freizeit, 300},
      {kBooked, DayKind::Weekend, TariffZone::Region50, TariffPeriod::Freizeit, 90},
      {kOffered, DayKind::Weekend, TariffZone::City, TariffPeriod::Freizeit, 300},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.tariff.Interval(c.kind, c.zone, c.period), c.interval)
        << static_cast<int>(c.kind) << " " << static_cast<int>(c.zone) << " " << static_cast<int>(c.period);
  }
}

TEST(WeekendRate, ChargesFromItsFirstDayOnAndOnlyWhenBooked) {
  EXPECT_FALSE(WeekendRateOn(kBooked, {1996, 11, 30}));
  EXPECT_TRUE(WeekendRateOn(kBooked, {1996, 12, 1}));
  EXPECT_TRUE(WeekendRateOn(kBooked, {1997, 3, 1}));
  EXPECT_FALSE(WeekendRateOn(kOffered, {1997, 3, 1}));
  EXPECT_FALSE(WeekendRateOn(WithoutWeekendRate(kBooked), {1997, 3, 1}));
}

// Ten minutes of City from 10:00: on Saturday 7 December 1996 at 240 s
// (units at 0, 240 and 480 s; without it 5 at 150 s, the last at the
// end), on Monday 9 December at the Vormittag's
// 90 s (7 units), Region 50 on the Saturday at the Freizeit's 45 s as ever.
TEST(WeekendRate, MeteredAlikeByTheListMeterThePlannerAndTheDaysTable) {
  const ScopedGermanTime german;
  const std::time_t saturday = LocalTime(1996, 12, 7, 10, 0, 0);
  const std::time_t monday = LocalTime(1996, 12, 9, 10, 0, 0);
  const struct {
    std::time_t start;
    DayKind kind;
    TariffZone zone;
    int32_t booked, offered;
  } cases[] = {
      {saturday, DayKind::Weekend, TariffZone::City, 3, 5},
      {monday, DayKind::Workday, TariffZone::City, 7, 7},
      {saturday, DayKind::Weekend, TariffZone::Region50, 14, 14},
  };
  const CallMeter booked_meter(kBooked);
  const CallMeter offered_meter(kOffered);
  const std::shared_ptr<const dates::ZoneRules> zone = dates::ZoneRules::Current();
  dates::UtcOffsets offsets(zone);
  for (const auto& c : cases) {
    EXPECT_EQ(booked_meter.Meter(c.kind, c.zone, c.start, 600, offsets).units, c.booked);
    EXPECT_EQ(offered_meter.Meter(c.kind, c.zone, c.start, 600, offsets).units, c.offered);
    EXPECT_EQ(PlanCall(kBooked, c.kind, 600, LocalTimesFrom(c.start, *zone)).zones[c.zone].units, c.booked);
  }
  const DayTable weekend =
      MakeDayTable(kBooked, DayKind::Weekend, dates::ZoneReading(*zone, saturday, 0));
  for (const DayColumn& column : weekend.columns) {
    EXPECT_EQ(column.intervals[TariffZone::City], 480);
    EXPECT_EQ(column.intervals[TariffZone::Fern], kOffered.Interval(TariffZone::Fern, column.period));
  }
  const DayTable workday = MakeDayTable(kBooked, DayKind::Workday, dates::ZoneReading(*zone, monday, 0));
  EXPECT_EQ(workday.columns[workday.in_force].intervals[TariffZone::City], 180);
}

}  // namespace
}  // namespace tariff
