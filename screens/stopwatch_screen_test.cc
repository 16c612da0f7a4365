// Tests of the stopwatch: whole screens against fixtures at chosen seconds of
// a call, the keys that stop and close it, calls across a period boundary
// and across midnight, a clock set back, and one wait per second.
#include "screens/stopwatch_screen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "console/console.h"
#include "screens/overview_screen.h"
#include "testing/fake_terminal.h"
#include "testing/screen_fixture.h"
#include "testing/test_clock.h"
#include "text/cp437.h"

namespace screens {
namespace {

using test_support::FakeTerminal;
using test_support::FixtureText;
using test_support::ManualClock;
using test_support::ReadFixture;

using std::chrono::milliseconds;

// A workday overview on screen at `time` of Monday 5 February 1996, with
// the stopwatch about to open over it.
struct Desk {
  explicit Desk(dates::ClockTime time) : Desk(1996, 2, 5, time, tariff::DayKind::Workday) {}
  Desk(int year, unsigned month, unsigned day, dates::ClockTime time, tariff::DayKind day_kind)
      : clock(year, month, day, time), kind(day_kind) {
    OverviewScreen(console, tariff, tariff::MakeDayTable(tariff, kind, clock.Query()), 0);
  }
  void RunStopwatch() { StopwatchScreen(console, clock, tariff, kind); }

  tariff::Tariff tariff = tariff::kTariff1996;
  ManualClock clock;
  FakeTerminal terminal{clock};
  console::Console console{terminal};
  tariff::DayKind kind;
};

// The glyphs of columns `first` to `last` of a row.
std::string Columns(const console::Screen& screen, int row, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) {
    text += text::ToUtf8(screen.At(column, row).character);
  }
  return text;
}

// Columns 15 to 63 of a row: the stopwatch's box.
std::string BoxRow(const console::Screen& screen, int row) { return Columns(screen, row, 15, 63); }

TEST(StopwatchScreen, MetersAVormittagCallSecondBySecondUntilStoppedAndClosed) {
  Desk desk(101500);
  desk.terminal.TypeAfter(milliseconds(14'500), "x");
  desk.terminal.TypeAfter(milliseconds(20'000), "y");

  desk.RunStopwatch();

  EXPECT_EQ(FixtureText(desk.terminal.ShownAt(101500)), ReadFixture("stopwatch_open.txt"));
  EXPECT_EQ(FixtureText(desk.terminal.ShownAt(101513)), ReadFixture("stopwatch_13s.txt"));
  EXPECT_EQ(FixtureText(desk.terminal.ShownAt(101514)), ReadFixture("stopwatch_stopped.txt"));
  // Closed: both keys taken, the box left for the overview to clear, still in white.
  EXPECT_FALSE(desk.terminal.HasUnreadInput());
  EXPECT_EQ(FixtureText(desk.console.screen()), ReadFixture("stopwatch_stopped.txt"));
  EXPECT_EQ(desk.console.CurrentAttribute(), console::kColorBright);
  EXPECT_EQ(desk.console.CursorRow(), 19);
  EXPECT_EQ(desk.console.CursorColumn(), 51);
}

TEST(StopwatchScreen, WarnsInRedOnlyWhileTheRestIsBelowTenSeconds) {
  Desk desk(101500);
  desk.terminal.TypeAfter(milliseconds(15'500), "x");
  desk.terminal.TypeAfter(milliseconds(16'000), "y");
  desk.RunStopwatch();

  struct FernRest {
    dates::ClockTime at;
    const char* rest;
    uint8_t colour;
  };
  const FernRest cases[] = {
      {101501, " 10.5", console::kColorBright},
      {101502, "  9.5", console::kColorWarning},
      {101510, "  1.5", console::kColorWarning},
      {101511, "  0.5", console::kColorWarning},
      {101512, " 11.0", console::kColorBright},  // the second unit has begun
      {101513, " 10.0", console::kColorBright},
      {101514, "  9.0", console::kColorWarning},
  };
  for (const FernRest& c : cases) {
    SCOPED_TRACE(c.at);
    const console::Screen& shown = desk.terminal.ShownAt(c.at);
    EXPECT_EQ(Columns(shown, 17, 38, 42), c.rest);
    for (int column = 38; column <= 42; ++column) {
      EXPECT_EQ(shown.At(column, 17).attribute, c.colour);
    }
    EXPECT_EQ(shown.At(37, 17).attribute, console::kColorBright);
    EXPECT_EQ(shown.At(45, 17).attribute, console::kColorBright);
  }
}

TEST(StopwatchScreen, ACallAcrossNineOClockChangesEachZonesTaktWithItsNextUnit) {
  Desk desk(85950);
  desk.terminal.TypeAfter(milliseconds(22'500), "x");
  desk.terminal.TypeAfter(milliseconds(23'000), "y");
  desk.RunStopwatch();

  EXPECT_EQ(FixtureText(desk.terminal.ShownAt(90010)),
            ReadFixture("stopwatch_across_0900.txt"));
  // Region 200's first unit of 21.5 s ends at 22 s; its second takes 12 s.
  const console::Screen& at_22 = desk.terminal.ShownAt(90012);
  EXPECT_EQ(BoxRow(at_22, 6), "║  Tarifzeit  │  Freizeit (05:00 - 09:00 Uhr)   ║");
  EXPECT_EQ(BoxRow(at_22, 14), "║ City       │ 150.0 │ 128.0 │     1 │     0.12 ║");
  EXPECT_EQ(BoxRow(at_22, 16), "║ Region 200 │  12.0 │  11.5 │     2 │     0.24 ║");
}

TEST(StopwatchScreen, ACallAcrossMidnightKeepsCountingOnTheNewDay) {
  Desk desk(235950);
  desk.terminal.TypeAfter(milliseconds(20'500), "x");
  desk.terminal.TypeAfter(milliseconds(21'000), "y");
  desk.RunStopwatch();

  const console::Screen& screen = desk.console.screen();
  EXPECT_EQ(BoxRow(screen, 6), "║  Tarifzeit  │  Mondsch. (21:00 - 24:00 Uhr)   ║");
  EXPECT_EQ(BoxRow(screen, 10), "║ 23:59:50 │ 00:00:10 │ 00:00:20 ( 20 Sekunden) ║");
  EXPECT_EQ(BoxRow(screen, 14), "║ City       │ 240.0 │ 220.0 │     1 │     0.12 ║");
  EXPECT_EQ(BoxRow(screen, 15), "║ Region 50  │  60.0 │  40.0 │     1 │     0.12 ║");
  EXPECT_EQ(BoxRow(screen, 16), "║ Region 200 │  30.0 │  10.0 │     1 │     0.12 ║");
  EXPECT_EQ(BoxRow(screen, 17), "║ Fern       │  25.0 │   5.0 │     1 │     0.12 ║");
}

// The wall clock jumps, the call goes on: "Dauer", the seconds and the
// meters show the time that really passed, "Uhrzeit" the wall clock.
TEST(StopwatchScreen, AWallClockThatJumpsLeavesTheCallTimeTrue) {
  const struct {
    const char* what;
    int year;
    unsigned month, day;
    tariff::DayKind kind;
    dates::ClockTime start, jump_at, jump_to;
    int stop_after_s;  // the key that stops the meter comes half a second later
    const char* time_row;
    const char* fern_row;
  } cases[] = {
      {"set back an hour", 1996, 2, 5, tariff::DayKind::Workday, 101500, 101505, 91505, 8,
       "║ 10:15:00 │ 09:15:08 │ 00:00:08 (  8 Sekunden) ║",
       "║ Fern       │  11.5 │   3.5 │     1 │     0.12 ║"},
      {"set forward an hour", 1996, 2, 5, tariff::DayKind::Workday, 101500, 101505, 111505, 8,
       "║ 10:15:00 │ 11:15:08 │ 00:00:08 (  8 Sekunden) ║",
       "║ Fern       │  11.5 │   3.5 │     1 │     0.12 ║"},
      // The last Sunday of March 1996: 02:00 CET becomes 03:00 CEST.
      {"summer time begins", 1996, 3, 31, tariff::DayKind::Weekend, 15940, 20000, 30000, 29,
       "║ 01:59:40 │ 03:00:09 │ 00:00:29 ( 29 Sekunden) ║",
       "║ Fern       │  25.0 │  21.0 │     2 │     0.24 ║"},
      // The last Sunday of October 1996: 03:00 CEST becomes 02:00 CET.
      {"summer time ends", 1996, 10, 27, tariff::DayKind::Weekend, 25940, 30000, 20000, 29,
       "║ 02:59:40 │ 02:00:09 │ 00:00:29 ( 29 Sekunden) ║",
       "║ Fern       │  25.0 │  21.0 │     2 │     0.24 ║"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Desk desk(c.year, c.month, c.day, c.start, c.kind);
    bool jumped = false;
    desk.terminal.OnAdvance([&](ManualClock& clock) {
      if (jumped || test_support::ReadClockTime(clock) != c.jump_at) return;
      jumped = true;
      clock.SetTime(c.jump_to);
      // Keys are scripted on the wall clock, so from its new place.
      const int32_t left_s =
          c.stop_after_s - (dates::ClockToSeconds(c.jump_at) - dates::ClockToSeconds(c.start));
      desk.terminal.TypeAfter(milliseconds(left_s * 1000 + 500), "x");
      desk.terminal.TypeAfter(milliseconds(left_s * 1000 + 1000), "y");
    });
    desk.RunStopwatch();

    ASSERT_TRUE(jumped);
    const console::Screen& screen = desk.console.screen();
    EXPECT_EQ(BoxRow(screen, 10), c.time_row);
    EXPECT_EQ(BoxRow(screen, 17), c.fern_row);
  }
}

// The program held up (as after Ctrl-Z) until the call has run `seconds`:
// the next update shows the true call time at once.
void HoldUpUntil(Desk& desk, int32_t seconds, int updates_after) {
  desk.terminal.OnAdvance(
      [&desk, held = false, seconds, updates_after](ManualClock& clock) mutable {
        if (held || test_support::ReadClockTime(clock) != 101505) return;
        held = true;
        clock.Advance(std::chrono::seconds(seconds - 5));
        desk.terminal.TypeAfter(milliseconds(updates_after * 1000 + 500), "x");
        desk.terminal.TypeAfter(milliseconds(updates_after * 1000 + 1000), "y");
      });
}

// Past 999 s the seconds take more room, from 10,000 s on their word is
// shortened and from 100,000 s on the cell shows the running time alone;
// the frame's edge stays in place throughout. A meter far behind
// shows its rest as -99.9 and catches up one unit per update.
TEST(StopwatchScreen, TheDauerCellForLongCalls) {
  const struct {
    int32_t seconds;
    int updates_after;
    const char* time_row;
    const char* fern_takt;  // of the unit begun at the time shown
  } cases[] = {
      {999, 0, "║ 10:15:00 │ 10:31:39 │ 00:16:39 (999 Sekunden) ║", "11.5"},
      {1'000, 0, "║ 10:15:00 │ 10:31:40 │ 00:16:40 (1000 Sekunden)║", "11.5"},
      {9'999, 0, "║ 10:15:00 │ 13:01:39 │ 02:46:39 (9999 Sekunden)║", "12.5"},
      {10'000, 0, "║ 10:15:00 │ 13:01:40 │ 02:46:40 (10000 Sek.)   ║", "12.5"},
      {13'691, 0, "║ 10:15:00 │ 14:03:11 │ 03:48:11 (13691 Sek.)   ║", "12.5"},
      {99'999, 0, "║ 10:15:00 │ 14:01:39 │ 27:46:39 (99999 Sek.)   ║", "12.5"},
      {99'999, 1, "║ 10:15:00 │ 14:01:40 │ 27:46:40                ║", "12.5"},
      {400'000, 0, "║ 10:15:00 │ 01:21:40 │ 111:06:40               ║", "25.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    Desk desk(101500);
    HoldUpUntil(desk, c.seconds, c.updates_after);
    desk.RunStopwatch();

    const console::Screen& screen = desk.console.screen();
    EXPECT_EQ(BoxRow(screen, 10), c.time_row);
    EXPECT_EQ(BoxRow(screen, 17),
              "║ Fern       │  " + std::string(c.fern_takt) + " │ -99.9 │     " +
                  std::to_string(2 + c.updates_after) +
                  " │     " + (c.updates_after == 0 ? "0.24" : "0.36") + " ║");
    EXPECT_EQ(screen.At(38, 17).attribute, console::kColorWarning);
    EXPECT_EQ(BoxRow(screen, 11), "╠══════════╧═╤═══════╤╧══════╤═══════╤══════════╣");
  }
}

// A charge too wide for its cell moves into the blanks before it and still
// ends where the others end, inside the frame.
TEST(StopwatchScreen, WideChargesStayInsideTheFrame) {
  const struct {
    int32_t price_pfennig;
    const char* city_row;
  } cases[] = {
      {99'999, "║ City       │  90.0 │  90.0 │     1 │   999.99 ║"},
      {1'000'000, "║ City       │  90.0 │  90.0 │     1 │ 10000.00 ║"},
      {10'000'000, "║ City       │  90.0 │  90.0 │     1 │100000.00 ║"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.price_pfennig);
    Desk desk(101500);
    desk.tariff.unit_price_pfennig = c.price_pfennig;
    desk.terminal.TypeAfter(milliseconds(500), "x");
    desk.terminal.TypeAfter(milliseconds(1'000), "y");
    desk.RunStopwatch();
    EXPECT_EQ(BoxRow(desk.console.screen(), 14), c.city_row);
  }
}

TEST(StopwatchScreen, AKeyTypedAheadStopsAfterTheFirstUpdateAndAnotherCloses) {
  Desk desk(101500);
  desk.terminal.Type("s");
  desk.terminal.TypeAfter(milliseconds(3'000), "y");
  desk.RunStopwatch();

  const console::Screen& screen = desk.console.screen();
  EXPECT_EQ(BoxRow(screen, 10), "║ 10:15:00 │ 10:15:00 │ 00:00:00 (  0 Sekunden) ║");
  EXPECT_EQ(Columns(screen, 19, 30, 50), " <Taste> = Schließen ");
  EXPECT_EQ(test_support::ReadClockTime(desk.clock), 101503);
  EXPECT_FALSE(desk.terminal.HasUnreadInput());
}

// F1, a key without a character, stops the meter and closes the screen
// without another key.
TEST(StopwatchScreen, AnExtendedKeyStopsAndClosesAtOnce) {
  Desk desk(101500);
  desk.terminal.TypeAfter(milliseconds(5'500), "\x1bOP");
  desk.RunStopwatch();

  const console::Screen& screen = desk.console.screen();
  EXPECT_EQ(BoxRow(screen, 10), "║ 10:15:00 │ 10:15:05 │ 00:00:05 (  5 Sekunden) ║");
  EXPECT_EQ(Columns(screen, 19, 30, 50), " <Taste> = Schließen ");
  EXPECT_FALSE(desk.terminal.HasUnreadInput());
}

// Between seconds the meter blocks in one wait, neither spinning nor waking
// more often than the clock moves on.
TEST(StopwatchScreen, WaitsOncePerSecondWhileMetering) {
  Desk desk(101500);
  desk.terminal.TypeAfter(milliseconds(30'500), "x");
  desk.terminal.TypeAfter(milliseconds(31'000), "y");
  desk.RunStopwatch();

  for (dates::ClockTime second = 101500; second < 101530; ++second) {
    SCOPED_TRACE(second);
    EXPECT_EQ(desk.terminal.WaitsBetween(second, second + 1), 1);
  }
}

// A wall clock that takes 300 ms a reading: each second is still shown in
// its own second, with one reading and one wait for it.
TEST(StopwatchScreen, ASlowClockStillShowsEverySecondOnce) {
  Desk desk(101500);
  desk.clock.SetQueryCost(milliseconds(300));
  desk.terminal.TypeAfter(milliseconds(10'500), "x");
  desk.terminal.TypeAfter(milliseconds(11'000), "y");
  desk.RunStopwatch();

  for (dates::ClockTime second = 101501; second < 101510; ++second) {
    SCOPED_TRACE(second);
    const std::string shown = BoxRow(desk.terminal.ShownAt(second), 10);
    EXPECT_TRUE(shown.starts_with(
        "║ 10:15:00 │ " + dates::FormatHourMinuteSecond(second) +
        " │ 00:00:" + dates::TwoDigits(static_cast<uint16_t>(second - 101500)) + " ("))
        << shown;
    EXPECT_EQ(desk.terminal.WaitsBetween(second, second + 1), 1);
  }
}

}  // namespace
}  // namespace screens
