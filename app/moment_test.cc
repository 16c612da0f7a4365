// Tests of reading --at: every accepted form, the day a weekday name or a
// bare time stands for, the summer-time change, and what a bad text says.
#include "app/moment.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>

#include "testing/german_time.h"

namespace app {
namespace {

// Every case reads in German time.
class MomentTest : public ::testing::Test {
  // gtest builds a new fixture for each test, so this is constructed before the test body runs and
  // destroyed after it.
  const ScopedGermanTime german_;
};

// Monday 5 February 1996.
constexpr LocalMoment kToday{1996, 2, 5, 0, 0, 0};
// Must stay the weekday of kToday: ReadMoment is handed date and weekday separately, and the
// weekday rows need them to agree.
constexpr int kMonday = 1;

TEST_F(MomentTest, ReadsEveryFormWithAndWithoutSeconds) {
  struct Case {
    const char* text;
    LocalMoment expected;
  };
  // The weekday rows count on from Monday the 5th: Mo adds 0 days, Di 1, Sa 5 and sonntag 6, which
  // gives the 11th.
  const Case cases[] = {
      {"05.02.1996 17:55", {1996, 2, 5, 17, 55, 0}},
      {"5.2.1996 7:05:09", {1996, 2, 5, 7, 5, 9}},
      {"24.12.1996 18:30", {1996, 12, 24, 18, 30, 0}},
      {"29.02.1996 00:00", {1996, 2, 29, 0, 0, 0}},
      {"1996-02-05 17:55", {1996, 2, 5, 17, 55, 0}},
      {"1996-02-05T17:55:30", {1996, 2, 5, 17, 55, 30}},
      {"  1996-12-31   23:59:59 ", {1996, 12, 31, 23, 59, 59}},
      {"17:55", {1996, 2, 5, 17, 55, 0}},
      {"00:00:01", {1996, 2, 5, 0, 0, 1}},
      // A weekday name: the next such day, today when it is today.
      {"Mo 08:00", {1996, 2, 5, 8, 0, 0}},
      {"Di 08:00", {1996, 2, 6, 8, 0, 0}},
      {"Sa 14:00", {1996, 2, 10, 14, 0, 0}},
      {"sonntag 14:00", {1996, 2, 11, 14, 0, 0}},
      {"SA. 14:00", {1996, 2, 10, 14, 0, 0}},
      {"Sonnabend 14:00:05", {1996, 2, 10, 14, 0, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const MomentReading reading = ReadMoment(c.text, kToday, kMonday);
    // Must come before the dereference below; it also ends the test at the first text that fails.
    ASSERT_TRUE(reading.moment) << reading.problem;
    EXPECT_EQ(*reading.moment, c.expected);
  }
}

TEST_F(MomentTest, AWeekdayNameCrossesTheEndOfMonthAndYear) {
  // Friday 29 February 1996 and Tuesday 31 December 1996.
  const MomentReading leap = ReadMoment("Mo 09:00", {1996, 2, 29, 0, 0, 0}, 4);
  ASSERT_TRUE(leap.moment);
  // Weekday 4 is Thursday, four days before Monday, and 29 February plus 4 days is 4 March.
  EXPECT_EQ(*leap.moment, (LocalMoment{1996, 3, 4, 9, 0, 0}));
  // From Tuesday, 2, to Friday is three days, so 31 December becomes 3 January and the year moves
  // on too.
  const MomentReading year = ReadMoment("Fr 09:00", {1996, 12, 31, 0, 0, 0}, 2);
  ASSERT_TRUE(year.moment);
  EXPECT_EQ(*year.moment, (LocalMoment{1997, 1, 3, 9, 0, 0}));
}

TEST_F(MomentTest, ABadTextNamesWhatWasNotUnderstood) {
  struct Case {
    const char* text;
    const char* named;  // part of the problem text
  };
  // The wording separates a wrong shape from an impossible value: 12:5 lacks a minute digit and is
  // no time at all, while 12:60 is well formed but out of range.
  const Case cases[] = {
      {"", "keine Zeitangabe"},
      {"   ", "keine Zeitangabe"},
      {"morgen", "\"morgen\" nicht verstanden"},
      {"Sb 14:00", "\"Sb\" ist kein Wochentag"},
      {"Sa", "zum Wochentag \"Sa\" fehlt die Uhrzeit"},
      {"05.02.1996", "zum Datum \"05.02.1996\" fehlt die Uhrzeit"},
      {"Sa 14", "\"14\" ist keine Uhrzeit"},
      {"14.00", "zum Datum \"14.00\" fehlt die Uhrzeit"},
      {"24:00", "die Uhrzeit \"24:00\" gibt es nicht"},
      {"12:60", "die Uhrzeit \"12:60\" gibt es nicht"},
      {"12:00:60", "die Uhrzeit \"12:00:60\" gibt es nicht"},
      {"12:5", "\"12:5\" ist keine Uhrzeit"},
      {"-1:00", "\"-1:00\" ist keine Uhrzeit"},
      {"30.02.1996 10:00", "das Datum \"30.02.1996\" gibt es nicht"},
      {"29.02.1997 10:00", "das Datum \"29.02.1997\" gibt es nicht"},
      {"1996-13-01 10:00", "das Datum \"1996-13-01\" gibt es nicht"},
      {"05.02.96 10:00", "\"05.02.96\" ist kein Datum"},
      {"05/02/1996 10:00", "\"05/02/1996\" ist kein Datum"},
      {"Sa 14:00 Uhr", "nicht verstanden"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const MomentReading reading = ReadMoment(c.text, kToday, kMonday);
    EXPECT_FALSE(reading.moment);
    // Searching for a part leaves the rest of the message free to change.
    EXPECT_NE(reading.problem.find(c.named), std::string::npos) << reading.problem;
  }
}

TEST_F(MomentTest, ResolvesInTheTimeZoneAcrossTheSummerTimeChanges) {
  // 5 February 1996 17:55 CET is 16:55 UTC.
  EXPECT_EQ(ResolveMoment({1996, 2, 5, 17, 55, 0}).time, std::time_t{823539300});
  // 31 March 1996: 01:59:59 CET is followed by 03:00:00 CEST.
  const auto before = ResolveMoment({1996, 3, 31, 1, 59, 59}).time;
  // 01:59:59 CET is 00:59:59 UTC and 03:00:00 CEST is 01:00:00 UTC, hence one second.
  const auto after = ResolveMoment({1996, 3, 31, 3, 0, 0}).time;
  ASSERT_TRUE(before && after);
  EXPECT_EQ(*after - *before, 1);
  const ResolvedMoment skipped = ResolveMoment({1996, 3, 31, 2, 30, 0});
  EXPECT_FALSE(skipped.time);
  EXPECT_NE(skipped.problem.find("Sommerzeit"), std::string::npos);
  // 27 October 1996: 02:30 comes twice; the first, in summer time, counts.
  const auto twice = ResolveMoment({1996, 10, 27, 2, 30, 0}).time;
  // 03:00 comes once, in CET, at 02:00 UTC. The first 02:30 is 00:30 UTC, 90 minutes earlier; the
  // second, 01:30 UTC, would give only 30.
  const auto three = ResolveMoment({1996, 10, 27, 3, 0, 0}).time;
  ASSERT_TRUE(twice && three);
  EXPECT_EQ(*three - *twice, 90 * 60);
}

TEST_F(MomentTest, ABareTimeIsTodayInTheLocalCalendar) {
  // 5 February 1996 23:30 UTC is already 6 February in Germany.
  const ResolvedMoment m = MomentOfText("08:00", 823563000);
  // The given instant is 00:30 on the 6th in Germany, so 08:00 lies 27000 seconds ahead; using the
  // UTC date would land a day early.
  ASSERT_TRUE(m.time) << m.problem;
  EXPECT_EQ(*m.time, std::time_t{823590000});  // 6 February 08:00 CET
  EXPECT_NE(MomentOfText("Sx 08:00", 823563000).problem.find("\"Sx\""), std::string::npos);
}

}  // namespace
}  // namespace app
