// Tests of reading --at: every accepted form, the day a weekday name, a
// date without its year or a bare time stands for, a day name that does
// not fit its date, and what a bad text says.
#include "dates/at_time.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "testing/german_time.h"

namespace dates {
namespace {

using test_support::ScopedGermanTime;

// Every case reads in German time.
class AtTimeTest : public ::testing::Test {
  const ScopedGermanTime german_;
};

// Monday 5 February 1996.
constexpr LocalDateTime kToday{{1996, 2, 5}, 0, 0, 0};

TEST_F(AtTimeTest, ReadsEveryFormWithAndWithoutSeconds) {
  struct Case {
    const char* text;
    LocalDateTime expected;
  };
  const Case cases[] = {
      {"05.02.1996 17:55", {{1996, 2, 5}, 17, 55, 0}},
      {"5.2.1996 7:05:09", {{1996, 2, 5}, 7, 5, 9}},
      {"24.12.1996 18:30", {{1996, 12, 24}, 18, 30, 0}},
      {"29.02.1996 00:00", {{1996, 2, 29}, 0, 0, 0}},
      {"31.12.0999 23:59", {{999, 12, 31}, 23, 59, 0}},
      {"1996-02-05 17:55", {{1996, 2, 5}, 17, 55, 0}},
      {"1996-02-05T17:55:30", {{1996, 2, 5}, 17, 55, 30}},
      {"  1996-12-31   23:59:59 ", {{1996, 12, 31}, 23, 59, 59}},
      // Any white space of ASCII sets the words apart, a pasted line end too.
      {"\v05.02.1996\t17:55\r\n", {{1996, 2, 5}, 17, 55, 0}},
      {"Sa\f14:00 Uhr\n", {{1996, 2, 10}, 14, 0, 0}},
      {"17:55", {{1996, 2, 5}, 17, 55, 0}},
      {"00:00:01", {{1996, 2, 5}, 0, 0, 1}},
      // A weekday name: the next such day, today when it is today.
      {"Mo 08:00", {{1996, 2, 5}, 8, 0, 0}},
      {"Di 08:00", {{1996, 2, 6}, 8, 0, 0}},
      {"Sa 14:00", {{1996, 2, 10}, 14, 0, 0}},
      {"sonntag 14:00", {{1996, 2, 11}, 14, 0, 0}},
      {"SA. 14:00", {{1996, 2, 10}, 14, 0, 0}},
      {"Sonnabend 14:00:05", {{1996, 2, 10}, 14, 0, 5}},
      // A day name with its date, as --call writes the start of a call.
      {"Mo 05.02.1996 17:55", {{1996, 2, 5}, 17, 55, 0}},
      {"Freitag, 09.02.1996 08:00", {{1996, 2, 9}, 8, 0, 0}},
      {"sa 1996-02-17T14:00", {{1996, 2, 17}, 14, 0, 0}},
      {"Di 31.12.0999 12:00", {{999, 12, 31}, 12, 0, 0}},
      // "Uhr" after the time, as the answers write it.
      {"17:55 Uhr", {{1996, 2, 5}, 17, 55, 0}},
      {"Mo 05.02.1996 17:55:30 Uhr", {{1996, 2, 5}, 17, 55, 30}},
      {"05.02.1996 17:55 uhr", {{1996, 2, 5}, 17, 55, 0}},
      // The date as --print and the full screen write it, two digits of
      // the year, 69 to 99 in the 1900s.
      {"Mo 05.02.96 17:55", {{1996, 2, 5}, 17, 55, 0}},
      {"01.01.69 00:00", {{1969, 1, 1}, 0, 0, 0}},
      {"31.12.68 23:59", {{2068, 12, 31}, 23, 59, 0}},
      // The date without its year, as --cheapest writes its starts: the
      // next such day, today when it is today.
      {"Di 06.02. 01:59:35", {{1996, 2, 6}, 1, 59, 35}},
      {"6.2. 8:00 Uhr", {{1996, 2, 6}, 8, 0, 0}},
      {"05.02. 10:00", {{1996, 2, 5}, 10, 0, 0}},
      {"04.02. 10:00", {{1997, 2, 4}, 10, 0, 0}},
      {"Di 31.12. 23:59:59", {{1996, 12, 31}, 23, 59, 59}},
      {"29.02. 12:00", {{1996, 2, 29}, 12, 0, 0}},
      // Today's date a year on, which only its day name tells from today.
      {"Mi 05.02. 10:00", {{1997, 2, 5}, 10, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const base::Result<LocalDateTime> read = ReadAtTime(c.text, kToday);
    ASSERT_TRUE(read) << read.problem().message;
    EXPECT_EQ(*read, c.expected);
  }
}

TEST_F(AtTimeTest, AWeekdayNameCrossesTheEndOfMonthAndYear) {
  // Thursday 29 February 1996 and Tuesday 31 December 1996.
  const base::Result<LocalDateTime> leap = ReadAtTime("Mo 09:00", {{1996, 2, 29}, 0, 0, 0});
  ASSERT_TRUE(leap);
  EXPECT_EQ(*leap, (LocalDateTime{{1996, 3, 4}, 9, 0, 0}));
  const base::Result<LocalDateTime> year = ReadAtTime("Fr 09:00", {{1996, 12, 31}, 0, 0, 0});
  ASSERT_TRUE(year);
  EXPECT_EQ(*year, (LocalDateTime{{1997, 1, 3}, 9, 0, 0}));
}

TEST_F(AtTimeTest, ADateWithoutItsYearIsTheNextSuchDay) {
  struct Case {
    LocalDateTime today;
    const char* text;
    LocalDateTime expected;
  };
  const Case cases[] = {
      {{{1996, 12, 31}, 0, 0, 0}, "Mi 01.01. 00:00", {{1997, 1, 1}, 0, 0, 0}},
      // 29 February in the next leap year: four years on, or eight across
      // a century's year that has none.
      {{{1996, 3, 1}, 0, 0, 0}, "29.02. 12:00", {{2000, 2, 29}, 12, 0, 0}},
      {{{2096, 3, 1}, 0, 0, 0}, "Fr 29.02. 12:00", {{2104, 2, 29}, 12, 0, 0}},
      // Thursday 29 February 1996: 29 February 1997 is none.
      {{{1996, 2, 29}, 0, 0, 0}, "Do 29.02. 12:00", {{1996, 2, 29}, 12, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const base::Result<LocalDateTime> read = ReadAtTime(c.text, c.today);
    ASSERT_TRUE(read) << read.problem().message;
    EXPECT_EQ(*read, c.expected);
  }
  const base::Result<LocalDateTime> leap = ReadAtTime("Fr 29.02. 12:00", {{1996, 2, 29}, 0, 0, 0});
  ASSERT_FALSE(leap);
  EXPECT_EQ(leap.problem().message, "der 29.02.1996 ist ein Donnerstag, kein Freitag");
}

TEST_F(AtTimeTest, ABadTextSaysWhatWasNotUnderstood) {
  struct Case {
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {"", "keine Zeitangabe; erwartet wird etwa \"05.02.1996 17:55\", \"1996-02-05 17:55\", "
           "\"17:55\" oder \"Sa 14:00\""},
      {"   ", "keine Zeitangabe; erwartet wird etwa \"05.02.1996 17:55\", \"1996-02-05 17:55\", "
              "\"17:55\" oder \"Sa 14:00\""},
      // The caller quotes the value; a message names a part of it only.
      {"morgen", "nicht verstanden; erwartet wird etwa \"05.02.1996 17:55\", "
                 "\"1996-02-05 17:55\", \"17:55\" oder \"Sa 14:00\""},
      {"Sb 14:00", "\"Sb\" ist kein Wochentag (Mo, Di, Mi, Do, Fr, Sa, So)"},
      {"Sa", "zum Wochentag fehlt die Uhrzeit"},
      {" Sa ", "zum Wochentag fehlt die Uhrzeit"},
      {"05.02.1996", "zum Datum fehlt die Uhrzeit"},
      {"Mo 05.02.1996", "zum Datum \"05.02.1996\" fehlt die Uhrzeit"},
      {"Sa 14", "\"14\" ist keine Uhrzeit (HH:MM oder HH:MM:SS)"},
      {"1996-02-05", "zum Datum fehlt die Uhrzeit"},
      // Dots or dashes alone make no date.
      {"17.55", "keine Uhrzeit (HH:MM oder HH:MM:SS)"},
      {"-", "keine Uhrzeit (HH:MM oder HH:MM:SS)"},
      {"Sa 14.00", "\"14.00\" ist keine Uhrzeit (HH:MM oder HH:MM:SS)"},
      {"05.02.1996 -", "\"-\" ist keine Uhrzeit (HH:MM oder HH:MM:SS)"},
      {"24:00", "diese Uhrzeit gibt es nicht"},
      {"Sa 24:00", "die Uhrzeit \"24:00\" gibt es nicht"},
      {"12:60", "diese Uhrzeit gibt es nicht"},
      {"12:00:60", "diese Uhrzeit gibt es nicht"},
      {"12:5", "keine Uhrzeit (HH:MM oder HH:MM:SS)"},
      {"-1:00", "keine Uhrzeit (HH:MM oder HH:MM:SS)"},
      {"30.02.1996 10:00", "das Datum \"30.02.1996\" gibt es nicht"},
      {"29.02.1997 10:00", "das Datum \"29.02.1997\" gibt es nicht"},
      {"1996-13-01 10:00", "das Datum \"1996-13-01\" gibt es nicht"},
      {"05.02.996 10:00", "\"05.02.996\" ist kein Datum (TT.MM.JJJJ oder JJJJ-MM-TT)"},
      {"31.02.96 10:00", "das Datum \"31.02.96\" gibt es nicht"},
      {"05/02/1996 10:00", "\"05/02/1996\" ist kein Datum (TT.MM.JJJJ oder JJJJ-MM-TT)"},
      // The day name must be the date's, and is named right.
      {"Di 05.02.1996 17:55", "der 05.02.1996 ist ein Montag, kein Dienstag"},
      {"Sonnabend 1996-02-11 10:00", "der 11.02.1996 ist ein Sonntag, kein Samstag"},
      {"Mo 30.02.1996 10:00", "das Datum \"30.02.1996\" gibt es nicht"},
      // Without the year the day name names the date's first, today's on
      // today's date when neither fits.
      {"Mo 06.02. 01:59:35", "der 06.02.1996 ist ein Dienstag, kein Montag"},
      {"Fr 05.02. 10:00", "der 05.02.1996 ist ein Montag, kein Freitag"},
      {"30.02. 10:00", "das Datum \"30.02.\" gibt es nicht"},
      {"Di 31.04. 10:00", "das Datum \"31.04.\" gibt es nicht"},
      {"06.02.", "zum Datum fehlt die Uhrzeit"},
      {"06.02 10:00", "\"06.02\" ist kein Datum (TT.MM.JJJJ oder JJJJ-MM-TT)"},
      {"05.02.1996 Mo 17:55", "nicht verstanden; erwartet wird etwa "
                              "\"05.02.1996 17:55\", \"1996-02-05 17:55\", \"17:55\" oder "
                              "\"Sa 14:00\""},
      {"Uhr", "nicht verstanden; erwartet wird etwa \"05.02.1996 17:55\", "
              "\"1996-02-05 17:55\", \"17:55\" oder \"Sa 14:00\""},
      {"05.02.1996 Uhr 17:55", "nicht verstanden; erwartet wird etwa \"05.02.1996 17:55\", "
                               "\"1996-02-05 17:55\", \"17:55\" oder \"Sa 14:00\""},
      // A byte beyond ASCII is no blank and no letter, in every locale:
      // Latin-1's no-break space and Ä, the next line of other sets.
      {"05.02.1996\xa0" "17:55", "keine Uhrzeit (HH:MM oder HH:MM:SS)"},
      {"05.02.1996 17:55\x85", "\"17:55\\x85\" ist keine Uhrzeit (HH:MM oder HH:MM:SS)"},
      {"\xc4 17:55", "\"\xc4\" ist kein Datum (TT.MM.JJJJ oder JJJJ-MM-TT)"},
      // What the user wrote is shown, never acted on by the terminal.
      {"Sa \x1b[31mrot", "\"\\e[31mrot\" ist keine Uhrzeit (HH:MM oder HH:MM:SS)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const base::Result<LocalDateTime> read = ReadAtTime(c.text, kToday);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.problem().message, c.problem);
  }
  // A long part is cut, its length said.
  const base::Result<LocalDateTime> long_time = ReadAtTime("Sa 1" + std::string(100, '0'), kToday);
  ASSERT_FALSE(long_time);
  EXPECT_EQ(long_time.problem().message,
            "\"1000000000000000000000000000000000000000...\" (101 Bytes) ist keine Uhrzeit "
            "(HH:MM oder HH:MM:SS)");
}

TEST_F(AtTimeTest, ReadsANamedOffset) {
  struct Case {
    const char* text;
    LocalDateTime expected;
  };
  const Case cases[] = {
      {"27.10.1996 02:30 MEZ", {{1996, 10, 27}, 2, 30, 0, 3600}},
      {"27.10.1996 02:30:15 mesz", {{1996, 10, 27}, 2, 30, 15, 7200}},
      {"1996-10-27T02:30:00+01:00", {{1996, 10, 27}, 2, 30, 0, 3600}},
      {"1996-10-27 02:30+02:00", {{1996, 10, 27}, 2, 30, 0, 7200}},
      {"1996-10-27T02:30 +02:00", {{1996, 10, 27}, 2, 30, 0, 7200}},
      {"1996-10-27T01:30:00Z", {{1996, 10, 27}, 1, 30, 0, 0}},
      {"05.02.1996 17:55 -05:30", {{1996, 2, 5}, 17, 55, 0, -19800}},
      {"Sa 14:00 MEZ", {{1996, 2, 10}, 14, 0, 0, 3600}},
      {"17:55+01:00", {{1996, 2, 5}, 17, 55, 0, 3600}},
      {"So 27.10.1996 02:30 MESZ", {{1996, 10, 27}, 2, 30, 0, 7200}},
      {"So 27.10.1996 02:30 Uhr MEZ", {{1996, 10, 27}, 2, 30, 0, 3600}},
      {"So 27.10. 02:30:00 MEZ", {{1996, 10, 27}, 2, 30, 0, 3600}},
      {"27.10. 02:30:00 MESZ", {{1996, 10, 27}, 2, 30, 0, 7200}},
      {"02:30 Uhr +03:00", {{1996, 2, 5}, 2, 30, 0, 10800}},
      {"05.02.1996 17:55 Z", {{1996, 2, 5}, 17, 55, 0, 0}},
      {"05.02.1996 17:55 Uhr z", {{1996, 2, 5}, 17, 55, 0, 0}},
      {"1850-06-01T12:00:00+00:53:28", {{1850, 6, 1}, 12, 0, 0, 3208}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const base::Result<LocalDateTime> read = ReadAtTime(c.text, kToday);
    ASSERT_TRUE(read) << read.problem().message;
    EXPECT_EQ(*read, c.expected);
  }
}

TEST_F(AtTimeTest, AnOffsetThatCannotBeReadIsRefused) {
  struct Case {
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {"1996-10-27T02:30+0100",
       "\"+0100\" ist keine Angabe der Zeitzone (MEZ, MESZ, +01:00, +02:00 oder Z)"},
      {"1996-10-27T02:30+01",
       "\"+01\" ist keine Angabe der Zeitzone (MEZ, MESZ, +01:00, +02:00 oder Z)"},
      {"27.10.1996 02:30 +24:00",
       "\"+24:00\" ist keine Angabe der Zeitzone (MEZ, MESZ, +01:00, +02:00 oder Z)"},
      {"27.10.1996 02:30 MEZ+01:00",
       "nicht verstanden; erwartet wird etwa \"05.02.1996 17:55\", "
       "\"1996-02-05 17:55\", \"17:55\" oder \"Sa 14:00\""},
      {"27.10.1996 02:30+01:00 MEZ",
       "nicht verstanden; erwartet wird etwa "
       "\"05.02.1996 17:55\", \"1996-02-05 17:55\", \"17:55\" oder \"Sa 14:00\""},
      {"27.10.1996 02:30 MEZ Uhr",
       "nicht verstanden; erwartet wird etwa "
       "\"05.02.1996 17:55\", \"1996-02-05 17:55\", \"17:55\" oder \"Sa 14:00\""},
      {"27.10.1996 MEZ", "zum Datum \"27.10.1996\" fehlt die Uhrzeit"},
      {"MEZ", "nicht verstanden; erwartet wird etwa \"05.02.1996 17:55\", "
              "\"1996-02-05 17:55\", \"17:55\" oder \"Sa 14:00\""},
      {"27.10.1996 02:30 +01:00:60",
       "\"+01:00:60\" ist keine Angabe der Zeitzone (MEZ, MESZ, +01:00, +02:00 oder Z)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const base::Result<LocalDateTime> read = ReadAtTime(c.text, kToday);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.problem().message, c.problem);
  }
}

TEST_F(AtTimeTest, TheOffsetPicksThePassOfTheRepeatedHour) {
  // 27 October 1996, 02:30 MESZ is 00:30 UTC and 02:30 MEZ 01:30 UTC.
  const std::time_t now = 823563000;
  struct Case {
    const char* text;
    std::time_t expected;
  };
  const Case cases[] = {
      {"27.10.1996 02:30", 846376200},
      {"27.10.1996 02:30 MESZ", 846376200},
      {"1996-10-27T02:30:00+02:00", 846376200},
      {"27.10.1996 02:30 MEZ", 846379800},
      {"1996-10-27T02:30:00+01:00", 846379800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const base::Result<std::time_t> at = ParseAtTime(c.text, now);
    ASSERT_TRUE(at) << at.problem().message;
    EXPECT_EQ(*at, c.expected);
  }
}

TEST_F(AtTimeTest, AnOffsetThatIsNotTheZonesThenIsRefused) {
  const std::time_t now = 823563000;
  struct Case {
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {"15.01.1996 12:00 MESZ", "zu dieser Zeit gilt MEZ (+01:00), nicht MESZ (+02:00)"},
      {"1996-07-01T12:00+01:00", "zu dieser Zeit gilt MESZ (+02:00), nicht MEZ (+01:00)"},
      // The wall clock shows 01:30 once, in summer time.
      {"1996-10-27T01:30:00Z", "zu dieser Zeit gilt MESZ (+02:00), nicht +00:00"},
      // The skipped hour is no time of the zone's with any offset: 02:30
      // +01:00 is the moment the clock reads 03:30 MESZ.
      {"31.03.1996 02:30 MEZ", "diese Uhrzeit gibt es an dem Tag nicht (Beginn der Sommerzeit)"},
      {"31.03.1996 02:30 MESZ", "diese Uhrzeit gibt es an dem Tag nicht (Beginn der Sommerzeit)"},
      {"1996-03-31T02:30+01:00", "diese Uhrzeit gibt es an dem Tag nicht (Beginn der Sommerzeit)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const base::Result<std::time_t> at = ParseAtTime(c.text, now);
    ASSERT_FALSE(at);
    EXPECT_EQ(at.problem().message, c.problem);
  }
}

TEST(AtTimeElsewhere, AnOffsetIsTheZoneOfTz) {
  // Where TZ keeps no summer time, 02:30 of 31 March exists and Z is its
  // offset, while MEZ is not.
  const test_support::ScopedTimeZone utc("UTC0");
  const base::Result<std::time_t> at = ParseAtTime("1996-03-31T02:30:00Z", 823563000);
  ASSERT_TRUE(at) << at.problem().message;
  EXPECT_EQ(*at, std::time_t{828239400});
  const base::Result<std::time_t> mez = ParseAtTime("31.03.1996 02:30 MEZ", 823563000);
  ASSERT_FALSE(mez);
  EXPECT_EQ(mez.problem().message, "zu dieser Zeit gilt +00:00, nicht MEZ (+01:00)");
}

TEST_F(AtTimeTest, ABareTimeIsTodayInTheLocalCalendar) {
  // 5 February 1996 23:30 UTC is already 6 February in Germany.
  const base::Result<std::time_t> at = ParseAtTime("08:00", 823563000);
  ASSERT_TRUE(at) << at.problem().message;
  EXPECT_EQ(*at, std::time_t{823590000});  // 6 February 08:00 CET
  // So is a day name: Tuesday 6 February is today, not Monday.
  const base::Result<std::time_t> tuesday = ParseAtTime("Di 08:00", 823563000);
  ASSERT_TRUE(tuesday);
  EXPECT_EQ(*tuesday, std::time_t{823590000});
  const base::Result<std::time_t> skipped = ParseAtTime("31.03.1996 02:30", 823563000);
  ASSERT_FALSE(skipped);
  EXPECT_EQ(skipped.problem().message,
            "diese Uhrzeit gibt es an dem Tag nicht (Beginn der Sommerzeit)");
}

}  // namespace
}  // namespace dates
