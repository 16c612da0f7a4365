// Days of the calendar: which exist, and the count of days the calendar's
// reckoning (days of the week, days later, the bill's days) is built on.
#include "dates/calendar_day.h"

#include <gtest/gtest.h>

namespace dates {
namespace {

TEST(IsCalendarDay, TheGregorianLeapYearsAndTheEndsOfMonths) {
  const struct {
    int year, month, day;
    bool exists;
  } cases[] = {
      {1996, 2, 29, true},   {1995, 2, 29, false}, {1900, 2, 29, false},  // a century is no leap year
      {2000, 2, 29, true},                                                 // unless it is a fourth one
      {1996, 4, 31, false},  {1996, 12, 31, true}, {1996, 0, 1, false},
      {1996, 13, 1, false},  {1996, 1, 0, false},  {1996, 1, 32, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsCalendarDay(c.year, c.month, c.day), c.exists) << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(EpochDays, CountsFromTheFirstOfJanuary1970) {
  EXPECT_EQ(EpochDays(1970, 1, 1).time_since_epoch().count(), 0);
  EXPECT_EQ(EpochDays(1969, 12, 31).time_since_epoch().count(), -1);
  EXPECT_EQ(EpochDays(1996, 2, 5).time_since_epoch().count(), 9531);
  EXPECT_EQ(EpochDays(2000, 3, 1) - EpochDays(2000, 2, 28), std::chrono::days(2));
}

}  // namespace
}  // namespace dates
