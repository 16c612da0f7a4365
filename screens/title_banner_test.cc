// Tests of the title banner.
#include "screens/title_banner.h"

#include <gtest/gtest.h>

#include <chrono>

#include "console/console.h"
#include "testing/fake_terminal.h"
#include "testing/screen_fixture.h"
#include "testing/test_clock.h"

namespace screens {
namespace {

using test_support::FakeTerminal;
using test_support::FixtureText;
using test_support::ManualClock;
using test_support::ReadFixture;

TEST(TitleBanner, ShowsTheBoxForTwoSecondsAndLeavesTypedKeysWaiting) {
  ManualClock clock(1996, 2, 5, 103000);
  FakeTerminal terminal(clock);
  console::Console console(terminal);
  // One key waits before the banner starts and one arrives 500 ms into its pause; neither may cut
  // the two seconds short.
  terminal.Type("w");
  terminal.TypeAfter(std::chrono::milliseconds(500), "s");

  TitleBanner(console);

  EXPECT_EQ(FixtureText(terminal.presented_at_last_wait()), ReadFixture("title_banner.txt"));
  EXPECT_EQ(terminal.sleeps(), 1);
  EXPECT_EQ(terminal.slept(), std::chrono::milliseconds(2000));
  // The box starts at row 10 and each of its 11 rows ends with WriteLine, so the cursor lands on
  // row 10 + 11 = 21.
  EXPECT_EQ(console.CursorRow(), 21);
  EXPECT_EQ(console.CursorColumn(), 1);
  // A key swallowed during the pause would be missing here.
  EXPECT_EQ(console.ReadKey(), console::CharacterKey('w'));
  EXPECT_EQ(console.ReadKey(), console::CharacterKey('s'));
}

}  // namespace
}  // namespace screens
