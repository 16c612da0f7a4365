// The day's table: its columns, the one column in force, and the charges
// of each call length, against figures worked by hand.
#include "tariff/day_table.h"

#include <gtest/gtest.h>

#include "testing/test_clock.h"

namespace tariff {
namespace {

using test_support::ReadingAt;

constexpr const Tariff& kT = kTariff1996;

TEST(DayTable, ColumnsOfBothSchedulesWithTheOneInForce) {
  const struct {
    DayKind kind;
    dates::ClockTime time;
    size_t columns, in_force;
    dates::ClockTime start, end;
  } cases[] = {
      {DayKind::Workday, 103015, 7, 3, 90000, 120000},
      {DayKind::Workday, 0, 7, 0, 0, 20000},
      {DayKind::Workday, 235959, 7, 6, 210000, 240000},
      {DayKind::Weekend, 103015, 3, 1, 50000, 210000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    const DayTable table = MakeDayTable(kT, c.kind, ReadingAt(1996, 2, 5, c.time));
    ASSERT_EQ(table.columns.size(), c.columns);
    EXPECT_EQ(table.in_force, c.in_force);
    EXPECT_EQ(table.InForce().start, c.start);
    EXPECT_EQ(table.InForce().end, c.end);
    size_t lit = 0;
    for (const DayColumn& column : table.columns) lit += column.in_force ? 1 : 0;
    EXPECT_EQ(lit, 1u);
    EXPECT_EQ(table.time, c.time);
    EXPECT_EQ(table.date, (dates::CalendarDay{1996, 2, 5}));
  }
}

TEST(DayTable, ChargesOfEveryCallLength) {
  const DayTable table = MakeDayTable(kT, DayKind::Workday, ReadingAt(1996, 2, 5, 103000));
  const DayColumn& vormittag = table.columns[3];
  EXPECT_EQ(vormittag.period, TariffPeriod::Vormittag);
  EXPECT_EQ(vormittag.intervals[TariffZone::Region200], 24);  // 12 s
  const struct {
    size_t length;  // index into 1, 3, 10, 15, 30, 45 minutes
    TariffZone zone;
    Charge charge;
  } cases[] = {
      {0, TariffZone::Fern, {6, 72}},         // 60 s at 11.5 s: 5.2 units
      {1, TariffZone::City, {2, 24}},         // 180 s at 90 s: exactly 2
      {2, TariffZone::Region200, {50, 600}},  // 600 s at 12 s: exactly 50
      {5, TariffZone::Fern, {235, 2820}},     // 2700 s at 11.5 s: 234.8 units
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vormittag.charges[c.length][c.zone], c.charge) << c.length;
  }
}

TEST(DayTable, AFailedReadingCountsAsMidnightOfADayOfZeros) {
  const DayTable table = MakeDayTable(kT, DayKind::Weekend, dates::ClockReading{});
  EXPECT_EQ(table.date, dates::CalendarDay{});
  EXPECT_EQ(table.time, 0);
  EXPECT_EQ(table.in_force, 0u);
  EXPECT_EQ(table.kind, DayKind::Weekend);
}

}  // namespace
}  // namespace tariff
