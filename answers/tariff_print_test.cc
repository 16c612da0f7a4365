// Tests of the printed tariff: the whole text of a workday morning against
// a worked-out copy, a Saturday's three columns, the mark moving with the
// time and the schedule, and the pipe, ASCII and colour forms.
#include "answers/tariff_print.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "testing/test_clock.h"
#include "testing/text_fixture.h"
#include "wording/shown_day.h"

namespace answers {
namespace {

using test_support::ReadingAt;

const text::TextStyle kPipe{.colour = false};
const text::TextStyle kAscii{.glyphs = text::GlyphsForCodeset("ANSI_X3.4-1968"), .colour = false};

// The tariff printed for a moment, with the day schedule the user chose or,
// with nullopt, the one of the calendar.
std::string Printed(int year, unsigned month, unsigned day, dates::ClockTime time,
                    std::optional<tariff::DayKind> chosen, const text::TextStyle& style = kPipe) {
  const tariff::Tariff& tariff = tariff::kTariff1996;
  const dates::ClockReading reading = ReadingAt(year, month, day, time);
  const wording::ShownDay shown = wording::DayToShow(tariff, dates::DateOfReading(reading), chosen);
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

// The whole text: 3 header lines, 7 of seconds, 6 blocks of 7, the legend,
// the tariff's name; at most 80 columns and no colour.
TEST(TariffPrintTest, WholeTextsOfAWorkdayAndAWeekendDay) {
  const struct {
    const char* fixture;
    std::string printed;
  } cases[] = {
      // Vormittag (09:00 to 12:00) in force; 45 minutes Fern at 11.5 s are
      // 235 units, 28.20 DM; 1 minute Region 50 in Mondschein one unit of 60 s.
      {"print_workday_1030.txt", Printed(1996, 2, 5, 103000, kWorkday)},
      // Three columns, Freizeit in force; 10 minutes Fern at 20 s are exactly
      // 30 units, 3.60 DM; 3 minutes City in Mondschein one unit of 240 s.
      {"print_weekend_1400.txt", Printed(1996, 2, 10, 140000, kWeekend)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    EXPECT_EQ(c.printed, test_support::ReadTextFixture(c.fixture));
    const std::vector<std::string> lines = Lines(c.printed);
    EXPECT_EQ(lines.size(), 54u);
    for (const std::string& line : lines) {
      EXPECT_LE(Columns(line), 80u) << line;
      EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
    }
  }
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
  const std::string eve = "24.12.1996: Sondertarif zwischen den Jahren nicht enthalten";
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
       "Feiertag (1. Weihnachtstag): Wochenendtarif", {name, revised}},
      {1996, 12, 27, kCalendar, " Fr 27.12.96" + weekend_head,
       "Sondertarif zwischen den Jahren: Wochenendtarif", {name, revised}},
      {1997, 12, 31, kCalendar, " Mi 31.12.97" + weekend_head,
       "Sondertarif zwischen den Jahren: Wochenendtarif", {name, revised}},
      {1998, 1, 1, kCalendar, " Do 01.01.98" + weekend_head, "Feiertag (Neujahr): Wochenendtarif",
       {name, revised}},
      {1996, 12, 27, kWorkday, " Fr 27.12.96" + workday_head, "Werktagstarif", {name, revised}},
      {1996, 4, 5, kCalendar, " Fr 05.04.96" + weekend_head, "Feiertag (Karfreitag): Wochenendtarif",
       {name}},
      {1996, 10, 3, kCalendar, " Do 03.10.96" + weekend_head,
       "Feiertag (Tag der Deutschen Einheit): Wochenendtarif", {name, revised}},
      {1996, 12, 24, kCalendar, " Di 24.12.96" + workday_head, "Werktagstarif", {name, revised, eve}},
      {1996, 6, 6, kCalendar, " Do 06.06.96" + workday_head, "Werktagstarif", {name}},  // Fronleichnam
      {1996, 12, 25, kWorkday, " Mi 25.12.96" + workday_head, "Werktagstarif", {name, revised}},
      {1996, 12, 25, kWeekend, " Mi 25.12.96" + weekend_head, "Wochenendtarif", {name, revised}},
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
    dates::ClockTime time;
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
  EXPECT_EQ(Printed(1996, 2, 5, 103000, kWorkday, {.glyphs = text::GlyphsForCodeset("ISO-8859-1")}),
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
