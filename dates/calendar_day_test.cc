// Days of the calendar: which exist, the count of days the calendar's
// reckoning (days later, the bill's days) is built on, and the days of the
// week that follow from it.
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

// One day later is one weekday later, across 800 years and the epoch;
// each day of the count is the day EpochDays counts to it. Anchored at
// 1970-01-01, a Thursday, and at the first day of the calendar, a Monday.
TEST(WeekdayOf, EveryDayFollowsTheDayBefore) {
  const std::chrono::sys_days first = EpochDays(1600, 1, 1), last = EpochDays(2400, 12, 31);
  int expected = WeekdayOf(first);
  for (std::chrono::sys_days d = first; d <= last; d += std::chrono::days(1)) {
    ASSERT_EQ(WeekdayOf(d), expected) << d.time_since_epoch().count();
    const CalendarDay day = DayOfEpochDays(d);
    ASSERT_EQ(EpochDays(day.year, day.month, day.day), d);
    ASSERT_EQ(DayOfWeek(day), expected);
    expected = (expected + 1) % 7;
  }
  EXPECT_EQ(WeekdayOf(EpochDays(1970, 1, 1)), 4);
  EXPECT_EQ(WeekdayOf(EpochDays(1969, 12, 31)), 3);
  EXPECT_EQ(WeekdayOf(EpochDays(1, 1, 1)), 1);
  EXPECT_EQ(DayOfWeek({1996, 2, 5}), 1);
  // No day of the calendar, as a failed reading's: a Sunday.
  EXPECT_EQ(DayOfWeek({}), 0);
  EXPECT_EQ(DayOfWeek({1996, 2, 30}), 0);
}

// The offset follows from the broken-down time alone, across a change of
// day and far beyond the years of std::chrono's calendar.
TEST(UtcOffsetOf, TheLocalTimeReadAsUtcLessTheMoment) {
  const auto local = [](int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return t;
  };
  const struct {
    std::tm local;
    std::time_t moment;
    int32_t offset;
  } cases[] = {
      {local(1996, 2, 5, 11, 30), 823516200, 3600},     // 10:30 UTC, winter time
      {local(1996, 7, 1, 2, 0), 836179200, 7200},       // midnight UTC, summer time
      {local(1996, 1, 1, 0, 30), 820452600, 3600},      // still 1995 in UTC
      {local(1969, 12, 31, 19, 0), 0, -18000},          // five hours behind
      {local(1, 1, 1, 0, 0), -62135596800, 0},          // the first year
      {local(10000, 1, 1, 0, 0), 253402300800, 0},      // past 9999
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UtcOffsetOf(c.local, c.moment), c.offset) << c.local.tm_year + 1900;
  }
}

}  // namespace
}  // namespace dates
