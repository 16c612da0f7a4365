// The test clocks: a manual clock's wall clock set apart from its steady
// clock, and a scripted clock's steady readings.
#include "testing/test_clock.h"

#include <gtest/gtest.h>

#include <chrono>

#include "dates/clock.h"
#include "dates/clock_time.h"

namespace test_support {
namespace {

TEST(ManualClock, SettingTheWallClockLeavesTheSteadyClock) {
  ManualClock clock(1996, 2, 5, 101500);
  clock.Advance(std::chrono::milliseconds(1'500));
  EXPECT_EQ(clock.SteadyMilliseconds(), 1'500);
  // The wall clock jumps ahead one hour here and to another date below, yet the steady clock must
  // still show only the 1,500 ms that passed.
  clock.SetTime(111500);
  clock.Set(1996, 3, 31, 30000);
  EXPECT_EQ(clock.SteadyMilliseconds(), 1'500);
  clock.SetLocalMilliseconds(clock.LocalMilliseconds() + 250);  // time passing
  EXPECT_EQ(clock.SteadyMilliseconds(), 1'750);
  clock.SetLocalMilliseconds(clock.LocalMilliseconds() - 60'000);  // set back
  EXPECT_EQ(clock.SteadyMilliseconds(), 1'750);
  // From 03:00:00 the clock went on 250 ms and back 60 s, to 02:59:00.25; ReadClockTime drops the
  // fraction.
  EXPECT_EQ(test_support::ReadClockTime(clock), 25900);
}

TEST(ScriptedClock, SteadyReadingsScriptedOrFollowingTheWallReadings) {
  auto follows = ScriptedClock::Times({101500, 101501});
  // Without a script the steady reading follows the last wall reading, so each Query must come
  // before the check that depends on it.
  follows.Query();
  EXPECT_EQ(follows.SteadyMilliseconds(), dates::ClockToSeconds(101500) * 1000);
  follows.Query();
  EXPECT_EQ(follows.SteadyMilliseconds(), dates::ClockToSeconds(101501) * 1000);

  auto scripted = ScriptedClock::Times({101500});
  scripted.ScriptSteady({7, 9});
  EXPECT_EQ(scripted.SteadyMilliseconds(), 7);
  EXPECT_EQ(scripted.SteadyMilliseconds(), 9);
  // A third call runs past the two scripted values and repeats the last.
  EXPECT_EQ(scripted.SteadyMilliseconds(), 9);
  EXPECT_EQ(scripted.steady_queries(), 3u);
  EXPECT_EQ(scripted.queries(), 0u) << "steady readings are no wall-clock queries";
}

}  // namespace
}  // namespace test_support
