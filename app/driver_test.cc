// Tests of the program driver: start-up, the command keys typed into a
// scripted terminal, the redraw at each new minute and the wait between.
#include "app/driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "console/console.h"
#include "console/key.h"
#include "testing/fake_terminal.h"
#include "testing/screen_fixture.h"
#include "testing/test_clock.h"

namespace app {
namespace {

using test_support::FakeTerminal;
using test_support::FixtureText;
using test_support::ManualClock;
using test_support::ReadFixture;
using test_support::RowText;

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr char kEsc[] = "\x1b";

// The program on a scripted terminal, started at `time` of a day.
struct Session {
  Session(int year, unsigned month, unsigned day, dates::ClockTime time)
      : clock(year, month, day, time) {}
  explicit Session(dates::ClockTime time) : Session(1996, 2, 5, time) {}

  int Start() { return RunProgram(console, clock, tariff::kTariff1996); }
  std::string Row(dates::ClockTime at, int row) const { return RowText(terminal.ShownAt(at), row); }

  ManualClock clock;
  FakeTerminal terminal{clock};
  console::Console console{terminal};
};

// Row 1 of the weekend schedule on Monday 5 February 1996.
const std::string kWeekendHeader =
    " Mo 05.02.96 │ 00:00  │ 05:00  │ 21:00  │" + std::string(39, ' ');

// The whole key is looked up: a named key or a modifier makes another key,
// whatever character a PC keyboard would have given for it.
TEST(CommandForKey, TakesTheWholeKey) {
  using console::CharacterKey;
  using console::KeyName;
  using console::NamedKey;
  constexpr console::Modifiers kAlt{.alt = true};
  const struct {
    console::Key key;
    Command command;
  } cases[] = {
      {NamedKey(KeyName::Escape), Command::Quit},
      {CharacterKey('W'), Command::ToggleDay},
      {CharacterKey('w'), Command::ToggleDay},
      {CharacterKey(' '), Command::NextPage},
      {CharacterKey('S'), Command::Stopwatch},
      {CharacterKey('s'), Command::Stopwatch},
      {NamedKey(KeyName::Delete), Command::None},  // the PC's scan code 83, as 'S'
      {NamedKey(KeyName::Escape, kAlt), Command::None},
      {console::Key{KeyName::Character, 'S', kAlt}, Command::None},
      {console::Key{KeyName::Character, 'w', kAlt}, Command::None},
      {console::FunctionKey(1), Command::None},
      {CharacterKey(27), Command::None},  // Esc is the named key, never character 27
      {CharacterKey('x'), Command::None},
      {CharacterKey(13), Command::None},
      {NamedKey(KeyName::Other), Command::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CommandForKey(c.key), c.command) << console::KeyText(c.key);
  }
}

TEST(RunProgram, ShowsTheBannerThenTheOverviewAndEndsWithStatusZeroOnEsc) {
  Session run(103000);
  run.terminal.TypeAt(103010, kEsc);

  EXPECT_EQ(run.Start(), 0);

  EXPECT_EQ(FixtureText(run.terminal.ShownAt(103001)), ReadFixture("title_banner.txt"));
  EXPECT_EQ(FixtureText(run.terminal.ShownAt(103005)), ReadFixture("overview_workday.txt"));
  // Esc leaves the last overview on screen, the cursor behind the legend.
  EXPECT_EQ(FixtureText(run.terminal.presented()), ReadFixture("overview_workday.txt"));
  EXPECT_EQ(run.console.CursorRow(), 25);
  EXPECT_EQ(run.console.CursorColumn(), 76);
}

TEST(RunProgram, EscTypedDuringTheBannerEndsAfterOneOverview) {
  Session run(103000);
  run.terminal.TypeAfter(milliseconds(500), kEsc);

  EXPECT_EQ(run.Start(), 0);

  EXPECT_EQ(FixtureText(run.terminal.presented()), ReadFixture("overview_workday.txt"));
  EXPECT_EQ(test_support::ReadClockTime(run.clock), 103002);
}

TEST(RunProgram, WSwitchesToTheWeekendScheduleAndBack) {
  Session run(103000);
  run.terminal.TypeAt(103010, "W");
  run.terminal.TypeAt(103020, "w");
  run.terminal.TypeAt(103030, kEsc);
  run.Start();

  // Each key acts at once: the new overview shows within the same second.
  EXPECT_EQ(run.Row(103010, 1), kWeekendHeader);
  EXPECT_TRUE(run.Row(103010, 25).starts_with(" <W> = Werktag, <Space>"));
  EXPECT_EQ(FixtureText(run.terminal.ShownAt(103020)), ReadFixture("overview_workday.txt"));
}

TEST(RunProgram, SpacePagesThroughTheCallLengthsAndWrapsAround) {
  Session run(103000);
  run.terminal.TypeAt(103010, " ");
  run.terminal.TypeAt(103020, " ");
  run.terminal.TypeAt(103030, " ");
  run.terminal.TypeAt(103040, kEsc);
  run.Start();

  EXPECT_EQ(FixtureText(run.terminal.ShownAt(103015)), ReadFixture("overview_workday_10_15.txt"));
  EXPECT_EQ(FixtureText(run.terminal.ShownAt(103025)), ReadFixture("overview_workday_30_45.txt"));
  EXPECT_EQ(FixtureText(run.terminal.ShownAt(103035)), ReadFixture("overview_workday.txt"));
}

TEST(RunProgram, SOpensTheStopwatchAndTheOverviewReturnsWhenItCloses) {
  Session run(103000);
  run.terminal.TypeAt(103010, "s");
  run.terminal.TypeAfter(milliseconds(20'500), "x");  // stops the meter at 10:30:20
  run.terminal.TypeAt(103025, "y");                   // closes it
  run.terminal.TypeAt(103040, kEsc);
  run.Start();

  EXPECT_TRUE(run.Row(103015, 10).find("║ 10:30:10 │ 10:30:15 │ 00:00:05 (  5 Sekunden) ║") !=
              std::string::npos);
  EXPECT_TRUE(run.Row(103022, 10).find("│ 10:30:20 │ 00:00:10 ( 10 Sekunden) ║") !=
              std::string::npos);
  EXPECT_TRUE(run.Row(103022, 19).find(" <Taste> = Schließen ") != std::string::npos);
  EXPECT_EQ(FixtureText(run.terminal.ShownAt(103030)), ReadFixture("overview_workday.txt"));
}

TEST(RunProgram, KeysThatAreNoCommandsChangeNothingAndDoNotDelayTheNextMinute) {
  Session run(103000);
  run.terminal.TypeAt(103030, "x");
  run.terminal.TypeAt(103040, "\r");
  run.terminal.TypeAt(103050, "\x1bOP");  // F1
  run.terminal.TypeAt(103055, "\x1b[Z");  // Shift+Tab
  run.terminal.TypeAt(103130, kEsc);
  run.Start();

  EXPECT_EQ(FixtureText(run.terminal.ShownAt(103059)), ReadFixture("overview_workday.txt"));
  EXPECT_TRUE(run.Row(103100, 2).starts_with("  10:31 Uhr  │"));
  EXPECT_FALSE(run.terminal.HasUnreadInput());
}

TEST(RunProgram, RedrawsAtEachNewMinuteBlockingOnceAMinute) {
  Session run(103000);
  run.terminal.TypeAt(103330, kEsc);
  run.Start();

  EXPECT_EQ(run.terminal.WaitsBetween(103002, 103100), 1);
  EXPECT_EQ(run.terminal.WaitsBetween(103100, 103200), 1);
  EXPECT_EQ(run.terminal.WaitsBetween(103200, 103300), 1);
  EXPECT_TRUE(run.Row(103100, 2).starts_with("  10:31 Uhr  │"));
  EXPECT_TRUE(run.Row(103200, 2).starts_with("  10:32 Uhr  │"));
  EXPECT_TRUE(run.Row(103300, 2).starts_with("  10:33 Uhr  │"));
}

// A wall clock that takes 300 ms a reading: W pressed at 10:29:59.85
// redraws from a reading of 10:29, and the minute that turns while that
// reading is taken is the one the wait ends at, so 10:30 follows at once.
TEST(RunProgram, AMinuteThatTurnsWhileTheClockIsReadStillShows) {
  Session run(102950);
  run.clock.SetQueryCost(milliseconds(300));
  const int64_t start = run.clock.LocalMilliseconds();
  run.terminal.TypeAtLocalMilliseconds(start + 9'850, "W");
  run.terminal.TypeAt(103010, kEsc);
  run.Start();

  EXPECT_EQ(run.Row(103000, 1), kWeekendHeader);
  EXPECT_TRUE(run.Row(103000, 2).starts_with("  10:30 Uhr  │")) << run.Row(103000, 2);
  EXPECT_TRUE(run.Row(103007, 2).starts_with("  10:30 Uhr  │")) << run.Row(103007, 2);
  // The wait for the passed minute ends at once; then one for the next.
  EXPECT_EQ(run.terminal.WaitsBetween(103000, 103010), 2);
}

TEST(RunProgram, KeepsTheKindOfDayDecidedAtStartPastMidnight) {
  Session run(1996, 2, 9, 235900);  // a Friday
  run.terminal.TypeAfter(seconds(90), kEsc);
  run.Start();

  const std::string saturday = RowText(run.terminal.ShownAt(1, 0), 1);
  EXPECT_TRUE(saturday.starts_with(" Sa 10.02.96 │ 00:00  │ 02:00  │"));
  EXPECT_TRUE(RowText(run.terminal.ShownAt(1, 0), 25).starts_with(" <W> = Wochenende,"));
}

}  // namespace
}  // namespace app
