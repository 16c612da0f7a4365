// Tests of the running time of a call: whole seconds of the steady clock,
// anchored so that they turn with the wall clock's seconds.
#include "screens/running_time.h"

#include <gtest/gtest.h>

#include "testing/test_clock.h"

namespace screens {
namespace {

using test_support::ReadingAt;

// A call read at 10:15:00 and `hundredths` on the wall clock, and at
// `steady_ms` on the steady clock.
CallTimer StartedAt(uint16_t hundredths, int64_t steady_ms) {
  return StartCallTimer(ReadingAt(1996, 2, 5, 101500, hundredths), steady_ms);
}

TEST(CallTimer, CountsTheWallSecondsThatBeganSinceTheStart) {
  // Started at 10:15:00.37: the wall clock shows a new second at steady
  // 5'630 + k * 1000, and each of those moments shows k seconds.
  const CallTimer timer = StartedAt(37, 5'000);
  const struct {
    int64_t steady_ms;
    int32_t seconds;
  } cases[] = {
      {5'000, 0}, {5'600, 0}, {5'630, 1}, {5'631, 1}, {6'600, 1},
      {6'630, 2}, {8'600, 3}, {5'630 + 99'999'000, 100'000},
  };
  for (const auto& c : cases) EXPECT_EQ(ElapsedSeconds(timer, c.steady_ms), c.seconds) << c.steady_ms;
}

// The wall reading cuts the start's fraction down to hundredths and the
// steady reading comes a little after it; an update right after the wall
// second turns must still show the new second.
TEST(CallTimer, AnUpdateJustAfterTheWallSecondTurnsShowsTheNewSecond) {
  // Truly 10:15:00.379, read as .37, the steady reading 2 ms later.
  const CallTimer timer = StartedAt(37, 1'002);
  // The wall clock turns to 10:15:01 at steady 1'621.
  EXPECT_EQ(ElapsedSeconds(timer, 1'621), 1);
  EXPECT_EQ(ElapsedSeconds(timer, 2'621), 2);
}

TEST(CallTimer, AFailedStartReadingCountsFromTheSteadyReading) {
  const CallTimer timer = StartCallTimer(dates::ClockReading{}, 10'000);
  EXPECT_EQ(ElapsedSeconds(timer, 10'000), 0);
  EXPECT_EQ(ElapsedSeconds(timer, 12'500), 2);
}

TEST(CallTimer, NeverNegativeNorPastThe32BitRange) {
  const CallTimer timer = StartedAt(0, 50'000);
  EXPECT_EQ(ElapsedSeconds(timer, 0), 0);
  EXPECT_EQ(ElapsedSeconds(timer, int64_t{1} << 50), 2'147'483'647);
}

}  // namespace
}  // namespace screens
