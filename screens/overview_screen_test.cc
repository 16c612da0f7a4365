// Tests of the overview: whole screens against fixtures, a failed clock
// reading, and one column lit at every moment of the day.
#include "screens/overview_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "testing/fake_terminal.h"
#include "testing/screen_fixture.h"
#include "testing/test_clock.h"

namespace screens {
namespace {

using test_support::ColourMap;
using test_support::FakeTerminal;
using test_support::FixtureText;
using test_support::ManualClock;
using test_support::ReadFixture;
using test_support::RowText;

struct OverviewCase {
  const char* fixture;
  int year;
  unsigned month, day;
  dates::ClockTime time;
  tariff::DayKind kind;
  int16_t cost_page;
};

// The overview of `kind` at the clock's reading.
void Draw(console::Console& console, dates::Clock& clock, tariff::DayKind kind, int16_t cost_page) {
  const tariff::Tariff& tariff = tariff::kTariff1996;
  OverviewScreen(console, tariff, tariff::MakeDayTable(tariff, kind, clock.Query()), cost_page);
}

constexpr tariff::DayKind kWorkday = tariff::DayKind::Workday;
constexpr tariff::DayKind kWeekend = tariff::DayKind::Weekend;

TEST(OverviewScreen, DrawsWholeScreensOfBothSchedulesAndEveryCostPage) {
  const OverviewCase cases[] = {
      {"overview_workday.txt", 1996, 2, 5, 103000, kWorkday, 0},
      {"overview_workday_10_15.txt", 1996, 2, 5, 103000, kWorkday, 2},
      {"overview_workday_30_45.txt", 1996, 2, 5, 103000, kWorkday, 4},
      {"overview_weekend.txt", 2000, 1, 1, 221500, kWeekend, 0},
  };
  for (const OverviewCase& c : cases) {
    SCOPED_TRACE(c.fixture);
    ManualClock clock(c.year, c.month, c.day, c.time);
    FakeTerminal terminal(clock);
    console::Console console(terminal);

    Draw(console, clock, c.kind, c.cost_page);

    EXPECT_EQ(FixtureText(console.screen()), ReadFixture(c.fixture));
    // The legend has no line end: the cursor stays behind it on row 25.
    EXPECT_EQ(console.CursorRow(), 25);
    EXPECT_EQ(console.CursorColumn(), c.kind == kWorkday ? 76 : 73);
  }
}

// With City Weekend booked the weekend overview differs from the fixture in
// the City rows alone, which are charged at 240 s all day; the workday's
// stays the fixture.
TEST(OverviewScreen, ABookedWeekendRateChangesTheWeekendsCityRowsOnly) {
  const tariff::Tariff booked = tariff::WithWeekendRate(tariff::kTariff1996);
  for (const tariff::DayKind kind : {kWorkday, kWeekend}) {
    SCOPED_TRACE(kind == kWorkday ? "workday" : "weekend");
    ManualClock clock(1996, 12, 7, 103000);
    FakeTerminal terminal(clock);
    console::Console plain(terminal);
    Draw(plain, clock, kind, 0);
    console::Console with_rate(terminal);
    OverviewScreen(with_rate, booked, tariff::MakeDayTable(booked, kind, clock.Query()), 0);
    for (int row = 1; row <= 25; ++row) {
      const std::string text = RowText(with_rate.screen(), row);
      if (kind == kWorkday || !text.starts_with("  City ")) {
        EXPECT_EQ(text, RowText(plain.screen(), row)) << row;
      }
    }
    if (kind == kWeekend) {
      EXPECT_TRUE(RowText(with_rate.screen(), 6).starts_with("  City       │   240.0│   240.0│   240.0│"));
      // Three minutes: one unit all day instead of two from 05:00 to 21:00.
      EXPECT_TRUE(RowText(with_rate.screen(), 20).starts_with("  City       │    0.12│    0.12│    0.12│"));
      EXPECT_TRUE(RowText(plain.screen(), 20).starts_with("  City       │    0.12│    0.24│    0.12│"));
    }
  }
}

TEST(OverviewScreen, WrapsTheSecondCostTableFromTheLastLengthToTheFirst) {
  ManualClock clock(1996, 2, 5, 103000);
  FakeTerminal terminal(clock);
  console::Console console(terminal);

  Draw(console, clock, kWorkday, 5);

  EXPECT_TRUE(RowText(console.screen(), 11).starts_with("  DM/45 Min. │"));
  EXPECT_TRUE(RowText(console.screen(), 18).starts_with("  DM/ 1 Min. │"));
}

// A clock that cannot be read gives zeros: the date of a Sunday 00.00.00,
// the time 00:00, and the first period (from 00:00) in force.
TEST(OverviewScreen, AClockThatCannotBeReadShowsZerosAndTheFirstPeriod) {
  for (const tariff::DayKind kind : {kWorkday, kWeekend}) {
    SCOPED_TRACE(kind == kWorkday ? "workday" : "weekend");
    ManualClock clock(1996, 2, 5, 103000);
    clock.SetFailing(true);
    FakeTerminal terminal(clock);
    console::Console console(terminal);

    Draw(console, clock, kind, 0);

    const console::Screen& screen = console.screen();
    EXPECT_TRUE(RowText(screen, 1).starts_with(" So 00.00.00 │ 00:00  │"));
    EXPECT_TRUE(RowText(screen, 2).starts_with("  00:00 Uhr  │ - "));
    const auto first_lit = [](size_t lit) {
      return std::string(14, '7') + std::string(lit, 'E') + std::string(66 - lit, '7');
    };
    const std::string colours = ColourMap(screen);
    const auto colour_row = [&colours](int row) {
      return colours.substr(static_cast<size_t>((row - 1) * 81), 80);
    };
    EXPECT_EQ(colour_row(1), first_lit(6)) << "the start time and the blank before it";
    for (const int row : {2, 4, 6, 9, 11, 13, 16, 18, 20, 23}) {
      EXPECT_EQ(colour_row(row), first_lit(8)) << row;
    }
  }
}

// Every row of a period column takes the colour of the one period in force;
// at each boundary the light moves whole to the next column.
TEST(OverviewScreen, LightsExactlyOneColumnInEveryRow) {
  const struct {
    dates::ClockTime time;
    size_t lit_from;  // first column of the lit cell
  } cases[] = {
      {15959, 14}, {20000, 23}, {85959, 32}, {90000, 41}, {235959, 68},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    ManualClock clock(1996, 2, 5, c.time);
    FakeTerminal terminal(clock);
    console::Console console(terminal);

    Draw(console, clock, kWorkday, 0);

    const std::string lit =
        std::string(c.lit_from, '7') + std::string(8, 'E') + std::string(72 - c.lit_from, '7');
    const std::string colours = ColourMap(console.screen());
    for (const int row : {2, 4, 6, 7, 8, 9, 11, 13, 14, 15, 16, 18, 20, 23}) {
      EXPECT_EQ(colours.substr(static_cast<size_t>((row - 1) * 81), 80), lit) << "row " << row;
    }
  }
}

}  // namespace
}  // namespace screens
