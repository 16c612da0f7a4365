// Tests of the calendar reckoning: days of the week far from 1996, days
// later across month and year ends, the date text's four-digit year, and
// the point in time across the summer-time changes.
#include "dates/local_date_time.h"

#include <gtest/gtest.h>

#include <ctime>

#include "testing/german_time.h"

namespace dates {
namespace {

using test_support::ScopedGermanTime;

TEST(LocalDateTimeTest, DayOfWeekAndDaysLater) {
  struct Case {
    CalendarDay day;
    int day_of_week;
  };
  const Case cases[] = {
      {{1996, 2, 5}, 1},   {{1996, 2, 29}, 4},  {{1996, 3, 31}, 0}, {{2000, 2, 29}, 2},
      {{999, 12, 31}, 2},  {{1000, 1, 1}, 3},   {{1, 1, 1}, 1},     {{9999, 12, 31}, 5},
      {{1996, 2, 30}, 0},  // no such day
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(DateText(c.day));
    EXPECT_EQ(DayOfWeek(c.day), c.day_of_week);
  }
  EXPECT_EQ(DaysLater({{1996, 2, 28}, 17, 55, 9}, 2), (LocalDateTime{{1996, 3, 1}, 17, 55, 9}));
  EXPECT_EQ(DaysLater({{1996, 12, 31}, 8, 0, 0}, 1), (LocalDateTime{{1997, 1, 1}, 8, 0, 0}));
  EXPECT_EQ(DaysLater({{999, 12, 29}, 0, 0, 0}, 6), (LocalDateTime{{1000, 1, 4}, 0, 0, 0}));
}

TEST(LocalDateTimeTest, TheDateTextHasAFourDigitYear) {
  EXPECT_EQ(DateText({1996, 2, 5}), "05.02.1996");
  EXPECT_EQ(DateText({999, 12, 31}), "31.12.0999");
  EXPECT_EQ(DateText({7, 1, 1}), "01.01.0007");
  EXPECT_EQ(DateText({10000, 1, 1}), "01.01.10000");
}

TEST(LocalDateTimeTest, PointInTimeAcrossTheSummerTimeChanges) {
  const ScopedGermanTime german;
  // 5 February 1996 17:55 CET is 16:55 UTC, and back.
  const base::Result<std::time_t> winter = PointInTime({{1996, 2, 5}, 17, 55, 0});
  ASSERT_TRUE(winter);
  EXPECT_EQ(*winter, std::time_t{823539300});
  EXPECT_EQ(LocalDateTimeAt(*winter), (LocalDateTime{{1996, 2, 5}, 17, 55, 0, 3600}));
  // 31 March 1996: 01:59:59 CET is followed by 03:00:00 CEST.
  const base::Result<std::time_t> before = PointInTime({{1996, 3, 31}, 1, 59, 59});
  const base::Result<std::time_t> after = PointInTime({{1996, 3, 31}, 3, 0, 0});
  ASSERT_TRUE(before && after);
  EXPECT_EQ(*after - *before, 1);
  const base::Result<std::time_t> skipped = PointInTime({{1996, 3, 31}, 2, 30, 0});
  ASSERT_FALSE(skipped);
  EXPECT_EQ(skipped.problem().message,
            "diese Uhrzeit gibt es an dem Tag nicht (Beginn der Sommerzeit)");
  // 27 October 1996: 02:30 comes twice; the first, in summer time, counts.
  const base::Result<std::time_t> twice = PointInTime({{1996, 10, 27}, 2, 30, 0});
  const base::Result<std::time_t> three = PointInTime({{1996, 10, 27}, 3, 0, 0});
  ASSERT_TRUE(twice && three);
  EXPECT_EQ(*three - *twice, 90 * 60);
}

TEST(LocalDateTimeTest, TheTwoPassesOfTheRepeatedHour) {
  const ScopedGermanTime german;
  // 27 October 1996: 02:59:59 CEST is followed by 02:00:00 CET.
  const base::Result<std::time_t> summer = PointInTime({{1996, 10, 27}, 2, 30, 0, 7200});
  const base::Result<std::time_t> winter = PointInTime({{1996, 10, 27}, 2, 30, 0, 3600});
  const base::Result<std::time_t> unnamed = PointInTime({{1996, 10, 27}, 2, 30, 0});
  ASSERT_TRUE(summer && winter && unnamed);
  EXPECT_EQ(*winter - *summer, 3600);
  EXPECT_EQ(*unnamed, *summer);
  EXPECT_EQ(LocalDateTimeAt(*summer), (LocalDateTime{{1996, 10, 27}, 2, 30, 0, 7200}));
  EXPECT_EQ(LocalDateTimeAt(*winter), (LocalDateTime{{1996, 10, 27}, 2, 30, 0, 3600}));
  // The last second of summer time and the first of winter time.
  const base::Result<std::time_t> last = PointInTime({{1996, 10, 27}, 2, 59, 59, 7200});
  const base::Result<std::time_t> first = PointInTime({{1996, 10, 27}, 2, 0, 0, 3600});
  ASSERT_TRUE(last && first);
  EXPECT_EQ(*first - *last, 1);
}

TEST(LocalDateTimeTest, ShownTwiceOnlyInTheRepeatedHour) {
  const ScopedGermanTime german;
  struct Case {
    LocalDateTime t;
    bool twice;
  };
  const Case cases[] = {
      {{{1996, 10, 27}, 1, 59, 59}, false}, {{{1996, 10, 27}, 2, 0, 0}, true},
      {{{1996, 10, 27}, 2, 59, 59}, true},  {{{1996, 10, 27}, 3, 0, 0}, false},
      {{{1996, 10, 26}, 2, 30, 0}, false},  {{{1996, 3, 31}, 2, 30, 0}, false},
      {{{1996, 2, 5}, 17, 55, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(DateText(c.t.date) + " " + std::to_string(c.t.hour) + ":" + std::to_string(c.t.minute));
    EXPECT_EQ(ShownTwice(c.t), c.twice);
  }
}

}  // namespace
}  // namespace dates
