// Tests of the fields of a call on a bill: its length in the forms a bill
// writes, its zone in any case and spacing, and its start in the forms of
// --at, in German time with both changes of summer time.
#include "bill/bill_fields.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>

#include "base/text.h"
#include "bill/bill_start.h"
#include "dates/zone_rules.h"
#include "testing/german_time.h"

namespace bill {
namespace {

using test_support::LocalTime;
using test_support::ScopedGermanTime;

// Runs the readers of duration, zone and start over tables of texts, each with the value or the
// message expected. The tests of CallStartReader first put German time in force, so that LocalTime
// and the reader go by the same clock. They pass all rows of a table to one reader, so a row also
// shows that what earlier rows left in it does no harm; the order of the rows is part of the test.
TEST(ReadDuration, SecondsAndClockForms) {
  const struct {
    const char* text;
    // Empty where the text has to be refused.
    std::optional<int32_t> seconds;
  } cases[] = {
      {"183", 183},        {" 183 ", 183},       {"0", 0},          {"3:03", 183},
      {"03:03", 183},      {"0:03:03", 183},     {"1:00:00", 3600}, {"75:00", 4500},
      {"99:59:59", 359999}, {"100:00:00", std::nullopt},  // longer than a bill's calls
      {"3:3", std::nullopt},   {"1:60", std::nullopt},    {"1:5:00", std::nullopt},
      {"1:00:60", std::nullopt}, {"1:2:3:4", std::nullopt}, {":30", std::nullopt},
      {"3 Min", std::nullopt},   {"3,5", std::nullopt},     {"", std::nullopt},
      {"-5", std::nullopt},
  };
  for (const auto& c : cases) {
    const base::Result<int32_t> read = ReadDuration(c.text);
    if (c.seconds) {
      // Has to come before the value is read, which exists only on success. A failed ASSERT leaves
      // the test at once, so the rows after it do not run; a failed EXPECT lets them.
      ASSERT_TRUE(read.ok()) << c.text << ": " << read.problem().message;
      EXPECT_EQ(*read, *c.seconds) << c.text;
    } else {
      ASSERT_FALSE(read.ok()) << c.text;
      // Only the beginning is compared, because a refused text can have one of two endings:
      // 100:00:00 is well formed but too long, while 3:3 has no readable form. The text is quoted
      // without the blanks around it.
      EXPECT_TRUE(read.problem().message.starts_with("Dauer \"" + std::string(base::TrimBlanks(c.text)) + "\": "))
          << read.problem().message;
    }
  }
  EXPECT_EQ(ReadDuration("3 Min").problem().message,
            "Dauer \"3 Min\": erwartet werden ganze Sekunden (183) oder [H:]MM:SS (3:03)");
}

TEST(ZoneNames, TheTariffsNamesCaseAndBlanksFree) {
  const ZoneNames zones(tariff::kTariff1996);
  // " REGION  200 " and "Region 200" both come down to the key region200, whereas "Region 5" is no
  // shortened form of "Region 50": the whole key has to match.
  const struct {
    const char* text;
    std::optional<tariff::TariffZone> zone;
  } cases[] = {
      {"City", tariff::TariffZone::City},          {"city", tariff::TariffZone::City},
      {"Region 50", tariff::TariffZone::Region50}, {"region50", tariff::TariffZone::Region50},
      {" REGION  200 ", tariff::TariffZone::Region200}, {"Fern", tariff::TariffZone::Fern},
      {"fern\t", tariff::TariffZone::Fern},        {"Region", std::nullopt},
      {"Region 5", std::nullopt},                  {"Ortsnetz", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    const base::Result<tariff::TariffZone> read = zones.Read(c.text);
    // One comparison covers both kinds of row: a zone expected and none read, or the reverse, ends
    // the test.
    ASSERT_EQ(read.ok(), c.zone.has_value()) << c.text;
    if (c.zone) {
      EXPECT_EQ(*read, *c.zone) << c.text;
    }
  }
  // The list in the message is built from the tariff's names in the order of kZones, with "oder"
  // before the last, so a change to either shows here.
  EXPECT_EQ(zones.Read("Mond").problem().message,
            "Zone \"Mond\": erwartet wird City, Region 50, Region 200 oder Fern");
}

TEST(CallStartReader, TheFormsOfAtWithADate) {
  const ScopedGermanTime german;
  dates::UtcOffsets offsets(dates::ZoneRules::Current());
  CallStartReader reader(offsets);
  const struct {
    const char* text;
    dates::LocalDateTime moment;  // with the offset in force
    uint16_t day_of_week;
    std::time_t time;
  } cases[] = {
      {"05.02.1996 10:30:15", {{1996, 2, 5}, 10, 30, 15, 3600}, 1, LocalTime(1996, 2, 5, 10, 30, 15, 0)},
      {"05.02.1996 10:31", {{1996, 2, 5}, 10, 31, 0, 3600}, 1, LocalTime(1996, 2, 5, 10, 31, 0, 0)},
      {"1996-02-10 14:00", {{1996, 2, 10}, 14, 0, 0, 3600}, 6, LocalTime(1996, 2, 10, 14, 0, 0, 0)},
      {"1996-02-10T14:00:05", {{1996, 2, 10}, 14, 0, 5, 3600}, 6, LocalTime(1996, 2, 10, 14, 0, 5, 0)},
      // Forms the reader of --at takes besides the layouts read by position.
      {"5.2.1996 9:05", {{1996, 2, 5}, 9, 5, 0, 3600}, 1, LocalTime(1996, 2, 5, 9, 5, 0, 0)},
      {" 29.02.1996  23:59:59 ", {{1996, 2, 29}, 23, 59, 59, 3600}, 4, LocalTime(1996, 2, 29, 23, 59, 59, 0)},
      // The day before summer time begins, and the hour the end repeats,
      // taken at its first, summer-time pass.
      {"30.03.1996 23:00", {{1996, 3, 30}, 23, 0, 0, 3600}, 6, LocalTime(1996, 3, 30, 23, 0, 0, 0)},
      {"27.10.1996 02:30", {{1996, 10, 27}, 2, 30, 0, 7200}, 0, LocalTime(1996, 10, 27, 2, 30, 0, 1)},
      {"01.07.1996 12:00", {{1996, 7, 1}, 12, 0, 0, 7200}, 1, LocalTime(1996, 7, 1, 12, 0, 0, 1)},
      // As the answers write a time: "Uhr" after it, the day of the week
      // before it, two digits of the year as --print writes them.
      {"05.02.1996 10:35 Uhr", {{1996, 2, 5}, 10, 35, 0, 3600}, 1, LocalTime(1996, 2, 5, 10, 35, 0, 0)},
      {"Mo 05.02.1996 17:55:30 Uhr", {{1996, 2, 5}, 17, 55, 30, 3600}, 1,
       LocalTime(1996, 2, 5, 17, 55, 30, 0)},
      {"Sa 10.02.96 14:00", {{1996, 2, 10}, 14, 0, 0, 3600}, 6, LocalTime(1996, 2, 10, 14, 0, 0, 0)},
  };
  for (const auto& c : cases) {
    const base::Result<CallStart> start = reader.Read(c.text);
    ASSERT_TRUE(start.ok()) << c.text << ": " << start.problem().message;
    EXPECT_EQ(start->moment, c.moment) << c.text;
    EXPECT_EQ(dates::DayOfWeek(start->moment.date), c.day_of_week) << c.text;
    EXPECT_EQ(start->time, c.time) << c.text;
  }
}

// A named offset read by position and by the reader of --at alike, in
// either order after a start without one of the same date, which the
// reader remembers.
TEST(CallStartReader, ANamedOffsetPicksThePass) {
  const ScopedGermanTime german;
  dates::UtcOffsets offsets(dates::ZoneRules::Current());
  CallStartReader reader(offsets);
  const std::time_t summer = LocalTime(1996, 10, 27, 2, 30, 0, 1);
  const std::time_t winter = summer + 3600;
  const struct {
    const char* text;
    std::time_t time;
    int32_t offset;
  } cases[] = {
      {"27.10.1996 02:30:00", summer, 7200},
      {"27.10.1996 02:30:00 MEZ", winter, 3600},
      {"27.10.1996 02:30:00", summer, 7200},
      {"27.10.1996 02:30 mesz", summer, 7200},
      {"1996-10-27T02:30:00+01:00", winter, 3600},
      {"1996-10-27T02:30+02:00", summer, 7200},
      {"1996-10-27 02:30:00 +01:00", winter, 3600},
      {"So 27.10.1996 02:30 MEZ", winter, 3600},
      {"So 27.10.1996 02:30 Uhr MEZ", winter, 3600},
      {"27.10.1996 02:30 Uhr MESZ", summer, 7200},
      {"27.10.1996 03:30 MEZ", winter + 3600, 3600},
      // Far from a change, read by position with the remembered offsets.
      {"05.02.1996 10:30:00 MEZ", LocalTime(1996, 2, 5, 10, 30, 0, 0), 3600},
      {"05.02.1996 10:31+01:00", LocalTime(1996, 2, 5, 10, 31, 0, 0), 3600},
      {"1996-07-01T12:00:00+02:00", LocalTime(1996, 7, 1, 12, 0, 0, 1), 7200},
  };
  for (const auto& c : cases) {
    const base::Result<CallStart> start = reader.Read(c.text);
    ASSERT_TRUE(start.ok()) << c.text << ": " << start.problem().message;
    EXPECT_EQ(start->time, c.time) << c.text;
    EXPECT_EQ(start->moment.utc_offset, c.offset) << c.text;
  }
}

TEST(CallStartReader, SaysWhatIsWrong) {
  const ScopedGermanTime german;
  dates::UtcOffsets offsets(dates::ZoneRules::Current());
  CallStartReader reader(offsets);
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"kaputt",
       "Beginn \"kaputt\": erwartet werden Datum und Uhrzeit, TT.MM.JJJJ HH:MM[:SS] oder "
       "JJJJ-MM-TT HH:MM[:SS]"},
      {"17:55",
       "Beginn \"17:55\": erwartet werden Datum und Uhrzeit, TT.MM.JJJJ HH:MM[:SS] oder "
       "JJJJ-MM-TT HH:MM[:SS]"},
      {"05.02.996 10:30",
       "Beginn \"05.02.996 10:30\": \"05.02.996\" ist kein Datum (TT.MM.JJJJ oder JJJJ-MM-TT)"},
      // A bill has no day to count a date without its year from.
      {"Mo 05.02. 10:30",
       "Beginn \"Mo 05.02. 10:30\": \"05.02.\" ist kein Datum (TT.MM.JJJJ oder JJJJ-MM-TT)"},
      // Only forms with a date are offered, and the value is quoted once.
      {"05.02.1996 10:30 bald",
       "Beginn \"05.02.1996 10:30 bald\": nicht verstanden; erwartet werden Datum und Uhrzeit, "
       "TT.MM.JJJJ HH:MM[:SS] oder JJJJ-MM-TT HH:MM[:SS]"},
      {"05.02.1996 Uhr",
       "Beginn \"05.02.1996 Uhr\": zum Datum \"05.02.1996\" fehlt die Uhrzeit"},
      {"1996-10-27 01:30 Z",
       "Beginn \"1996-10-27 01:30 Z\": zu dieser Zeit gilt MESZ (+02:00), nicht +00:00"},
      {"30.02.1996 10:30", "Beginn \"30.02.1996 10:30\": das Datum \"30.02.1996\" gibt es nicht"},
      {"05.02.1996 24:00", "Beginn \"05.02.1996 24:00\": die Uhrzeit \"24:00\" gibt es nicht"},
      {"31.03.1996 02:30",
       "Beginn \"31.03.1996 02:30\": diese Uhrzeit gibt es an dem Tag nicht (Beginn der "
       "Sommerzeit)"},
      {"31.03.1996 02:30 MEZ",
       "Beginn \"31.03.1996 02:30 MEZ\": diese Uhrzeit gibt es an dem Tag nicht (Beginn der "
       "Sommerzeit)"},
      {"05.02.1996 10:30 MESZ",
       "Beginn \"05.02.1996 10:30 MESZ\": zu dieser Zeit gilt MEZ (+01:00), nicht MESZ (+02:00)"},
      {"1996-07-01T12:00:00Z",
       "Beginn \"1996-07-01T12:00:00Z\": zu dieser Zeit gilt MESZ (+02:00), nicht +00:00"},
      {"1996-07-01T12:00:00+0200",
       "Beginn \"1996-07-01T12:00:00+0200\": \"+0200\" ist keine Angabe der Zeitzone (MEZ, "
       "MESZ, +01:00, +02:00 oder Z)"},
  };
  for (const auto& c : cases) {
    const base::Result<CallStart> start = reader.Read(c.text);
    ASSERT_FALSE(start.ok()) << c.text;
    EXPECT_EQ(start.problem().message, c.problem);
  }
}

}  // namespace
}  // namespace bill
