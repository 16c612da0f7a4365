// Tests of the printed tariff: the whole text of a workday morning against
// a worked-out copy, a Saturday's three columns, the mark moving with the
// time and the schedule, and the pipe, ASCII and colour forms.
#include "answers/tariff_print.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "answers/shown_day.h"
#include "testing/test_clock.h"

namespace answers {
namespace {

using test_support::ReadingAt;

const TextStyle kPipe{.colour = false};
const TextStyle kAscii{.glyphs = console::GlyphsForCodeset("ANSI_X3.4-1968"), .colour = false};

// The tariff printed for a moment, with the day schedule the user chose or,
// with nullopt, the one of the calendar.
std::string Printed(int year, unsigned month, unsigned day, tariff::ClockTime time,
                    std::optional<tariff::DayKind> chosen, const TextStyle& style = kPipe) {
  const tariff::Tariff& tariff = tariff::kTariff1996;
  const tariff::ClockReading reading = ReadingAt(year, month, day, time);
  const ShownDay shown = DayToShow(tariff, tariff::DateOfReading(reading), chosen);
  std::ostringstream out;
  PrintTariff(out, tariff, tariff::MakeDayTable(tariff, shown.kind, reading), shown.holiday, style);
  return out.str();
}

constexpr std::optional<tariff::DayKind> kWorkday = tariff::DayKind::Workday;
constexpr std::optional<tariff::DayKind> kWeekend = tariff::DayKind::Weekend;
constexpr std::optional<tariff::DayKind> kCalendar = std::nullopt;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

size_t Columns(const std::string& utf8) {
  size_t columns = 0;
  for (const char c : utf8) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return columns;
}

TEST(TariffPrintTest, MondayMorningIsTheOverviewWithAllSixCallLengths) {
  std::ifstream file(TAKTUHR_SOURCE_DIR "/answers/testdata/print_workday_1030.txt");
  ASSERT_TRUE(file);
  std::stringstream expected;
  expected << file.rdbuf();
  EXPECT_EQ(Printed(1996, 2, 5, 103000, kWorkday), expected.str());
}

TEST(TariffPrintTest, WorkedFiguresOfTheMondayText) {
  const std::vector<std::string> lines = Lines(Printed(1996, 2, 5, 103000, kWorkday));
  // 3 header, 7 seconds, 6 blocks of 7, the legend, the tariff's name.
  ASSERT_EQ(lines.size(), 54u);
  // The Vormittag column (09:00 to 12:00) carries the mark in every figure.
  EXPECT_TRUE(lines[0].starts_with(" Mo 05.02.96 │ ")) << lines[0];
  EXPECT_NE(lines[0].find("│*09:00  │"), std::string::npos);
  EXPECT_NE(lines[1].find("│*- 12:00│"), std::string::npos);
  EXPECT_EQ(lines[1].substr(0, 11), "  10:30 Uhr");
  // 45 minutes Fern in Vormittag: 5400 / 23 half-seconds, 235 units.
  EXPECT_EQ(lines[51 - 1], "  Fern       │   12.96│    2.76│   16.20│*  28.20│   25.92│   16.20│   12.96│");
  // 1 minute Region 50 in Mondschein is exactly one unit of 60 s.
  EXPECT_NE(lines[13].find("Region 50  │    0.12│"), std::string::npos);
  EXPECT_EQ(lines[52], "* = Tarifzeit um 10:30 Uhr, Werktagstarif");
  EXPECT_EQ(lines[53], "Tarif der Deutschen Telekom vom 01.01.1996");
  for (const std::string& line : lines) {
    EXPECT_LE(Columns(line), 80u) << line;
    EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
  }
}

TEST(TariffPrintTest, SaturdayHasThreeColumnsAndFreizeitInForce) {
  const std::vector<std::string> lines = Lines(Printed(1996, 2, 10, 140000, kWeekend));
  ASSERT_EQ(lines.size(), 54u);
  EXPECT_EQ(lines[0], " Sa 10.02.96 │ 00:00  │*05:00  │ 21:00  │");
  EXPECT_EQ(lines[1], "  14:00 Uhr  │ - 05:00│*- 21:00│ - 24:00│");
  EXPECT_EQ(lines[3], "  Sec./Einh. │Mondsch.│Freizeit│Mondsch.│");
  EXPECT_EQ(lines[8], "  Fern       │    25.0│*   20.0│    25.0│");
  // 10 minutes Fern in Freizeit: exactly 30 units of 20 s, 3.60 DM.
  EXPECT_EQ(lines[29], "  Fern       │    2.88│*   3.60│    2.88│");
  // 3 minutes City in Mondschein: one unit of 240 s.
  EXPECT_EQ(lines[19], "  City       │    0.12│*   0.24│    0.12│");
  EXPECT_EQ(lines[52], "* = Tarifzeit um 14:00 Uhr, Wochenendtarif");
}

// The calendar decides the schedule: holidays from Monday to Friday take the
// weekend's, and the legend names them; a schedule the user chose is shown
// as chosen. The lines after the legend date the tariff.
TEST(TariffPrintTest, HolidaysAndTheTariffsDates) {
  const std::string weekend_head = " │ 00:00  │*05:00  │ 21:00  │";
  const std::string workday_head = " │ 00:00  │ 02:00  │ 05:00  │*09:00  │ 12:00  │ 18:00  │ 21:00  │";
  const std::string name = "Tarif der Deutschen Telekom vom 01.01.1996";
  const std::string revised = "Ab 01.07.1996 längere Takte in Region 200 und Fern; gezeigt: Stand 01.01.1996";
  const std::string not_yet = "Dieser Tarif trat am 01.01.1996 in Kraft; vorher galt ein anderer.";
  const std::string between = "24.12.1996 bis 31.12.1996: Sondertarif zwischen den Jahren nicht enthalten";
  struct Case {
    int year;
    unsigned month, day;
    std::optional<tariff::DayKind> chosen;
    std::string head;
    std::string day_text;  // after "* = Tarifzeit um 10:00 Uhr, "
    std::vector<std::string> notes;
  };
  const Case cases[] = {
      {1996, 12, 25, kCalendar, " Mi 25.12.96" + weekend_head,
       "Feiertag (1. Weihnachtstag): Wochenendtarif", {name, revised, between}},
      {1996, 4, 5, kCalendar, " Fr 05.04.96" + weekend_head, "Feiertag (Karfreitag): Wochenendtarif",
       {name}},
      {1996, 10, 3, kCalendar, " Do 03.10.96" + weekend_head,
       "Feiertag (Tag der Deutschen Einheit): Wochenendtarif", {name, revised}},
      {1996, 12, 24, kCalendar, " Di 24.12.96" + workday_head, "Werktagstarif", {name, revised, between}},
      {1996, 6, 6, kCalendar, " Do 06.06.96" + workday_head, "Werktagstarif", {name}},  // Fronleichnam
      {1996, 12, 25, kWorkday, " Mi 25.12.96" + workday_head, "Werktagstarif", {name, revised, between}},
      {1996, 12, 25, kWeekend, " Mi 25.12.96" + weekend_head, "Wochenendtarif", {name, revised, between}},
      {1996, 2, 5, kCalendar, " Mo 05.02.96" + workday_head, "Werktagstarif", {name}},
      {1996, 8, 1, kCalendar, " Do 01.08.96" + workday_head, "Werktagstarif", {name, revised}},
      {1995, 12, 15, kCalendar, " Fr 15.12.95" + workday_head, "Werktagstarif", {name, not_yet}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head);
    const std::vector<std::string> lines = Lines(Printed(c.year, c.month, c.day, 100000, c.chosen));
    ASSERT_EQ(lines.size(), 53u + c.notes.size());
    EXPECT_EQ(lines[0], c.head);
    EXPECT_EQ(lines[52], "* = Tarifzeit um 10:00 Uhr, " + c.day_text);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 53, lines.end()), c.notes);
    for (const std::string& line : lines) EXPECT_LE(Columns(line), 80u) << line;
  }
}

TEST(TariffPrintTest, TheMarkFollowsTheTimeAtPeriodBoundaries) {
  struct Case {
    tariff::ClockTime time;
    bool is_workday;
    const char* marked_start;  // in the first line
  };
  const Case cases[] = {
      {0, true, "*00:00"},      {85959, true, "*05:00"}, {90000, true, "*09:00"},
      {175959, true, "*12:00"}, {180000, true, "*18:00"}, {235959, true, "*21:00"},
      {45959, false, "*00:00"}, {50000, false, "*05:00"}, {210000, false, "*21:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    const std::vector<std::string> lines = Lines(Printed(1996, 2, 5, c.time, c.is_workday ? kWorkday : kWeekend));
    EXPECT_NE(lines[0].find(c.marked_start), std::string::npos) << lines[0];
    size_t marks = 0;
    for (const char ch : lines[0]) marks += ch == '*';
    EXPECT_EQ(marks, 1u) << lines[0];
  }
}

TEST(TariffPrintTest, AsciiAndColourForms) {
  const std::string ascii = Printed(1996, 2, 5, 103000, kWorkday, kAscii);
  for (const char c : ascii) ASSERT_LT(static_cast<unsigned char>(c), 0x80);
  EXPECT_EQ(Lines(ascii)[2].substr(0, 15), "-------------+-");
  // The text has no letter beyond ASCII, and Latin-1 lacks the box lines.
  EXPECT_EQ(Printed(1996, 2, 5, 103000, kWorkday, {.glyphs = console::GlyphsForCodeset("ISO-8859-1")}),
            ascii);

  const std::string coloured = Printed(1996, 2, 5, 103000, kWorkday, {.colour = true});
  EXPECT_NE(coloured.find("\x1b[93m*   90.0\x1b[39m"), std::string::npos);
  // Without the colour sequences the text is the plain one.
  std::string stripped = coloured;
  for (const std::string seq : {"\x1b[93m", "\x1b[39m"}) {
    for (size_t at; (at = stripped.find(seq)) != std::string::npos;) stripped.erase(at, seq.size());
  }
  EXPECT_EQ(stripped, Printed(1996, 2, 5, 103000, kWorkday));
}

}  // namespace
}  // namespace answers
