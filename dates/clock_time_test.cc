// Clock values: field access, seconds and texts; reading the
// clock through the seam, and the moments a reading's wait ends at.
#include "dates/clock_time.h"

#include <gtest/gtest.h>

#include <ctime>

#include "dates/clock.h"
#include "platform/steady_clock.h"
#include "testing/german_time.h"
#include "testing/test_clock.h"

namespace dates {
namespace {

using test_support::ReadingAt;
using test_support::ScriptedClock;

TEST(TwoDigits, PadsToTwoAndKeepsLongerNumbersWhole) {
  const struct {
    uint16_t n;
    const char* text;
  } cases[] = {{0, "00"}, {7, "07"}, {42, "42"}, {99, "99"}, {100, "100"}, {1996, "1996"},
               {65535, "65535"}};
  for (const auto& c : cases) EXPECT_EQ(TwoDigits(c.n), c.text) << c.n;
}

TEST(FormatClock, HourMinuteAndSecond) {
  EXPECT_EQ(FormatHourMinute(0), "00:00");
  EXPECT_EQ(FormatHourMinute(90000), "09:00");
  EXPECT_EQ(FormatHourMinute(240000), "24:00");
  EXPECT_EQ(FormatHourMinute(235959), "23:59");
  EXPECT_EQ(FormatHourMinuteSecond(0), "00:00:00");
  EXPECT_EQ(FormatHourMinuteSecond(235959), "23:59:59");
  EXPECT_EQ(FormatHourMinuteSecond(240000), "24:00:00");
}

TEST(ClockToSeconds, FieldsWeighted) {
  EXPECT_EQ(ClockToSeconds(0), 0);
  EXPECT_EQ(ClockToSeconds(44425), 4 * 3600 + 44 * 60 + 25);
  EXPECT_EQ(ClockToSeconds(235959), 24 * 3600 - 1);
  EXPECT_EQ(ClockToSeconds(655350000), 65535 * 3600);
}

TEST(SecondsToClockTime, PacksSpansAndUndoesClockToSeconds) {
  const struct {
    int32_t seconds;
    ClockTime packed;
  } cases[] = {{0, 0}, {59, 59}, {60, 100}, {3599, 5959}, {3600, 10000},
               {86'399, 235959}, {90'061, 250101}, {99'999, 274639}};
  for (const auto& c : cases) EXPECT_EQ(SecondsToClockTime(c.seconds), c.packed) << c.seconds;
  for (int32_t s = 0; s < 200'000; s += 7) ASSERT_EQ(ClockToSeconds(SecondsToClockTime(s)), s);
}

TEST(ReadClock, DropsHundredthsAndFollowsTheMinute) {
  ScriptedClock clock({ReadingAt(1996, 2, 5, 130509, 87), ReadingAt(1996, 2, 5, 105959),
                       ReadingAt(1996, 2, 5, 110000)});
  EXPECT_EQ(TimeOfReading(clock.Query()), 130509);
  EXPECT_EQ(TimeOfReading(clock.Query()) / 100, 1059);
  EXPECT_EQ(TimeOfReading(clock.Query()) / 100, 1100);
}

TEST(ReadClock, TheDateAndItsDayOfWeek) {
  ScriptedClock clock({ReadingAt(1996, 2, 5, 103000), ReadingAt(2000, 1, 1, 0)});
  const CalendarDay monday = ReadDate(clock), saturday = ReadDate(clock);
  EXPECT_EQ(monday, (CalendarDay{1996, 2, 5}));
  EXPECT_EQ(DayOfWeek(monday), 1);
  EXPECT_EQ(saturday, (CalendarDay{2000, 1, 1}));
  EXPECT_EQ(DayOfWeek(saturday), 6);
}

TEST(ReadClock, FailingQueryGivesZeros) {
  ScriptedClock clock({ClockReading{}});
  EXPECT_EQ(TimeOfReading(clock.Query()), 0);
  const CalendarDay failed = ReadDate(clock);
  EXPECT_EQ(failed, (CalendarDay{0, 0, 0}));
  EXPECT_EQ(DayOfWeek(failed), 0);  // reads as a Sunday
}

// The next second and minute of the local time of day as instants of the
// system clock, from the reading alone. 1'699'999'980 is a full UTC minute.
TEST(ClockReading, NextSecondAndMinuteAreTheLocalClocksBoundaries) {
  constexpr std::time_t kMinute = 1'699'999'980;
  const struct {
    const char* what;
    const char* zone;
    std::time_t seconds;
    long nanoseconds;
    std::time_t next_second, next_minute;
  } cases[] = {
      {"within a minute", "UTC0", kMinute + 20, 0, kMinute + 21, kMinute + 60},
      {"on the minute", "UTC0", kMinute, 0, kMinute + 1, kMinute + 60},
      {"just before it", "UTC0", kMinute + 59, 850'000'000, kMinute + 60, kMinute + 60},
      {"German winter time", "CET-1CEST,M3.5.0,M10.5.0/3", kMinute + 20, 0, kMinute + 21,
       kMinute + 60},
      // Local mean time of Berlin, no whole number of minutes ahead of UTC.
      {"an odd zone", "LMT-0:53:28", kMinute + 20, 0, kMinute + 21, kMinute + 32},
      {"before the epoch", "UTC0", -90, 500'000'000, -89, -60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const test_support::ScopedTimeZone zone(c.zone);
    const ClockReading reading = LocalReading(c.seconds, c.nanoseconds);
    ASSERT_TRUE(reading.ok);
    EXPECT_EQ(NextSecondAfter(reading), std::chrono::system_clock::from_time_t(c.next_second));
    EXPECT_EQ(NextMinuteAfter(reading), std::chrono::system_clock::from_time_t(c.next_minute));
  }
  // A failed reading still ends its waits, a second and a minute on.
  ClockReading failed;
  failed.taken_at = std::chrono::system_clock::from_time_t(kMinute + 20);
  EXPECT_EQ(NextMinuteAfter(failed), std::chrono::system_clock::from_time_t(kMinute + 80));
  EXPECT_EQ(NextSecondAfter(failed), std::chrono::system_clock::from_time_t(kMinute + 21));
}

TEST(SystemClock, AnswersWithAPlausibleLocalTime) {
  SystemClock clock;
  const ClockReading r = clock.Query();
  ASSERT_TRUE(r.ok);
  EXPECT_GE(r.date.year, 2000);
  EXPECT_TRUE(IsCalendarDay(r.date.year, r.date.month, r.date.day));
  EXPECT_LE(r.hours, 23);
  EXPECT_LE(r.minutes, 59);
  EXPECT_LE(r.seconds, 59);
  EXPECT_LE(r.hundredths, 99);
}

// The steady clock is the platform's one that counts a suspend (the boot
// clock where the system has it), in whole milliseconds, and never goes
// back.
TEST(SystemClock, SteadyReadingsFollowTheBootClock) {
  SystemClock clock;
  const auto milliseconds = [](const timespec& t) {
    return int64_t{t.tv_sec} * 1000 + t.tv_nsec / 1'000'000;
  };
  const int64_t before = milliseconds(platform::SteadyClockNow());
  const int64_t first = clock.SteadyMilliseconds();
  const int64_t second = clock.SteadyMilliseconds();
  const int64_t after = milliseconds(platform::SteadyClockNow());
  EXPECT_LE(before, first);
  EXPECT_LE(first, second);
  EXPECT_LE(second, after);
}

}  // namespace
}  // namespace dates
