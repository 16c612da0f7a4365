// Tests of the overview: whole screens against fixtures, and the clock read
// cell by cell.
#include "screens/overview_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "testing/fake_terminal.h"
#include "testing/screen_fixture.h"
#include "testing/test_clock.h"

namespace screens {
namespace {

using console::FixtureText;
using console::ReadFixture;

struct OverviewCase {
  const char* fixture;
  int year;
  unsigned month, day;
  tariff::ClockTime time;
  bool is_workday;
  int16_t cost_page;
};

TEST(OverviewScreen, DrawsWholeScreensOfBothSchedulesAndEveryCostPage) {
  const OverviewCase cases[] = {
      {"overview_workday.txt", 1996, 2, 5, 103000, true, 0},
      {"overview_workday_10_15.txt", 1996, 2, 5, 103000, true, 2},
      {"overview_workday_30_45.txt", 1996, 2, 5, 103000, true, 4},
      {"overview_weekend.txt", 2000, 1, 1, 221500, false, 0},
  };
  for (const OverviewCase& c : cases) {
    SCOPED_TRACE(c.fixture);
    tariff::ManualClock clock(c.year, c.month, c.day, c.time);
    console::FakeTerminal terminal(clock);
    console::Console console(terminal);
    tariff::Schedule schedule;

    OverviewScreen(console, clock, tariff::kTariff1996, schedule, {c.is_workday, c.cost_page});

    EXPECT_EQ(FixtureText(console.screen()), ReadFixture(c.fixture));
    // The legend has no line end: the cursor stays behind it on row 25.
    EXPECT_EQ(console.CursorRow(), 25);
    EXPECT_EQ(console.CursorColumn(), c.is_workday ? 76 : 73);
  }
}

TEST(OverviewScreen, WrapsTheSecondCostTableFromTheLastLengthToTheFirst) {
  tariff::ManualClock clock(1996, 2, 5, 103000);
  console::FakeTerminal terminal(clock);
  console::Console console(terminal);
  tariff::Schedule schedule;

  OverviewScreen(console, clock, tariff::kTariff1996, schedule, {true, 5});

  EXPECT_TRUE(console::RowText(console.screen(), 11).starts_with("  DM/45 Min. │"));
  EXPECT_TRUE(console::RowText(console.screen(), 18).starts_with("  DM/ 1 Min. │"));
}

// A clock that cannot be read gives zeros: the date of a Sunday 00.00.00,
// the time 00:00, and the first period (from 00:00) in force.
TEST(OverviewScreen, AClockThatCannotBeReadShowsZerosAndTheFirstPeriod) {
  for (const bool is_workday : {true, false}) {
    SCOPED_TRACE(is_workday);
    tariff::ManualClock clock(1996, 2, 5, 103000);
    clock.SetFailing(true);
    console::FakeTerminal terminal(clock);
    console::Console console(terminal);
    tariff::Schedule schedule;

    OverviewScreen(console, clock, tariff::kTariff1996, schedule, {is_workday, 0});

    const console::Screen& screen = console.screen();
    EXPECT_TRUE(console::RowText(screen, 1).starts_with(" So 00.00.00 │ 00:00  │"));
    EXPECT_TRUE(console::RowText(screen, 2).starts_with("  00:00 Uhr  │ - "));
    const auto first_lit = [](size_t lit) {
      return std::string(14, '7') + std::string(lit, 'E') + std::string(66 - lit, '7');
    };
    const std::string colours = console::ColourMap(screen);
    const auto colour_row = [&colours](int row) {
      return colours.substr(static_cast<size_t>((row - 1) * 81), 80);
    };
    EXPECT_EQ(colour_row(1), first_lit(6)) << "the start time and the blank before it";
    for (const int row : {2, 4, 6, 9, 11, 13, 16, 18, 20, 23}) {
      EXPECT_EQ(colour_row(row), first_lit(8)) << row;
    }
  }
}

// A clock that reads 08:59:59 until the overview has drawn down to `row`,
// and 09:00:00 from then on.
class ClockTurningAtRow final : public tariff::Clock {
 public:
  ClockTurningAtRow(const console::Console& console, int row) : console_(console), row_(row) {}
  tariff::ClockReading Query() override {
    return tariff::ReadingAt(1996, 2, 5, console_.CursorRow() < row_ ? 85959 : 90000);
  }
  int64_t SteadyMilliseconds() override { return 0; }

 private:
  const console::Console& console_;
  int row_;
};

// Each cell asks the clock for itself: a redraw across 09:00 lights Freizeit
// in the rows drawn before the turn and Vormittag in those drawn after it.
TEST(OverviewScreen, EveryCellReadsTheClockWhenItIsDrawn) {
  tariff::ManualClock unused(1996, 2, 5, 0);
  console::FakeTerminal terminal(unused);
  console::Console console(terminal);
  ClockTurningAtRow clock(console, 6);
  tariff::Schedule schedule;

  OverviewScreen(console, clock, tariff::kTariff1996, schedule, {true, 0});

  const std::string freizeit_lit =
      std::string(32, '7') + std::string(8, 'E') + std::string(40, '7');
  const std::string vormittag_lit =
      std::string(41, '7') + std::string(8, 'E') + std::string(31, '7');
  const std::string colours = console::ColourMap(console.screen());
  const auto colour_row = [&colours](int row) {
    return colours.substr(static_cast<size_t>((row - 1) * 81), 80);
  };
  EXPECT_TRUE(console::RowText(console.screen(), 2).starts_with("  08:59 Uhr  │"));
  EXPECT_EQ(colour_row(2), freizeit_lit);
  EXPECT_EQ(colour_row(4), freizeit_lit);
  for (const int row : {6, 9, 13, 23}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(colour_row(row), vormittag_lit);
  }
}

}  // namespace
}  // namespace screens
