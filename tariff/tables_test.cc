// The tariff tables: labels with their blanks, odd half-second intervals,
// schedules that cover the day without gap, and the paging of call lengths.
#include "tariff/tables.h"

#include <gtest/gtest.h>

#include "tariff/cost_page.h"

namespace tariff {
namespace {

TEST(Tables, LabelsKeepTheirWidths) {
  for (const auto name : ZoneNames) EXPECT_EQ(name.size(), 10u) << name;
  for (const auto name : PeriodNames) EXPECT_EQ(name.size(), 8u) << name;
  EXPECT_EQ(ZoneNames[Region200], "Region 200");
  EXPECT_EQ(ZoneNames[City], "City      ");
  EXPECT_EQ(PeriodNames[Nacht], "  Nacht ");
  EXPECT_EQ(DayAbbreviations[0], "So");
  EXPECT_EQ(DayAbbreviations[6], "Sa");
}

TEST(Tables, UnitIntervalsInHalfSeconds) {
  EXPECT_EQ(UnitIntervals[Region200][Freizeit], 43);  // 21.5 s
  EXPECT_EQ(UnitIntervals[Fern][Vormittag], 23);      // 11.5 s
  EXPECT_EQ(UnitIntervals[City][Nacht], 480);
  for (const TariffZone zone : {Region50, Region200, Fern}) {
    EXPECT_EQ(UnitIntervals[zone][Nacht], 240) << int{zone};
  }
}

TEST(Tables, SchedulesAscendFromMidnightToTheEndMark) {
  const struct {
    const DaySchedule& day;
    int16_t periods;
  } cases[] = {{WeekdaySchedule, kWeekdayPeriods}, {WeekendSchedule, kWeekendPeriods}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.day.Entry(1).start, 0);
    for (int16_t i = 1; i <= c.periods; ++i) {
      EXPECT_LT(c.day.Entry(i).start, c.day.Entry(static_cast<int16_t>(i + 1)).start) << i;
    }
    for (int16_t i = static_cast<int16_t>(c.periods + 1); i <= kScheduleEntries; ++i) {
      EXPECT_EQ(c.day.Entry(i), (ScheduleEntry{Mondschein, kEndOfDay})) << i;
    }
  }
}

TEST(NextCostPage, StepsUpToTheLastThenWrapsToTheFirst) {
  const struct {
    int16_t value, next;
  } cases[] = {{0, 1}, {4, 5}, {5, 0}, {7, 0}, {-3, -2}};
  for (const auto& c : cases) EXPECT_EQ(NextCostPage(c.value, 0, 5), c.next) << c.value;
}

}  // namespace
}  // namespace tariff
