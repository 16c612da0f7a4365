// The 1996 tariff: plain names, schedules that cover the day without gap, and the paging of call lengths.
#include "tariff/tables.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "tariff/cost_page.h"

namespace tariff {
namespace {

// Checks the 1996 tariff's constants for the properties other code builds on: label widths,
// gapless day schedules and the wrap of the call length index.
constexpr const Tariff& kT = kTariff1996;

// Names are plain: the screens pad them, and the answers, the bill and the
// readers of a zone take them as they are.
TEST(Tables, NamesWithoutBlanksAroundThem) {
  for (const auto name : kT.zone_names) EXPECT_EQ(base::TrimBlanks(name), name) << name;
  for (const auto name : kT.period_names) {
    EXPECT_EQ(base::TrimBlanks(name), name) << name;
    EXPECT_LE(name.size(), 8u) << name;
  }
}

// Each period lasts a while and the last one ends at midnight: the entry
// after it is the end mark, so the schedule needs room for one. How many
// periods each day has is for the day table's tests to say.
TEST(Tables, SchedulesAscendFromMidnightToTheEndMark) {
  for (const ScheduledDay& c : {kT.workday, kT.weekend}) {
    ASSERT_GE(c.periods, 1);
    ASSERT_LT(c.periods, kScheduleEntries) << "no room for the end mark";
    const DaySchedule& day = c.schedule;
    EXPECT_EQ(day.Entry(1).start, 0);
    for (int16_t i = 1; i <= c.periods; ++i) {
      EXPECT_LT(day.Entry(i).start, day.Entry(static_cast<int16_t>(i + 1)).start) << i;
    }
    for (int16_t i = static_cast<int16_t>(c.periods + 1); i <= kScheduleEntries; ++i) {
      EXPECT_EQ(day.Entry(i), (ScheduleEntry{TariffPeriod::Mondschein, kEndOfDay})) << i;
    }
  }
}

TEST(NextCostPage, StepsUpToTheLastThenWrapsToTheFirst) {
  // Six call lengths make 5 the last index; 7, beyond it, also goes back to 0.
  const struct {
    int16_t value, next;
  } cases[] = {{0, 1}, {4, 5}, {5, 0}, {7, 0}};
  for (const auto& c : cases) EXPECT_EQ(NextCostPage(kT, c.value), c.next) << c.value;
}

}  // namespace
}  // namespace tariff
