// Tests of the running time of a call across midnight and clock changes.
#include "screens/running_time.h"

#include <gtest/gtest.h>

#include <vector>

namespace screens {
namespace {

struct RunningCase {
  const char* what;
  tariff::ClockTime start;
  std::vector<tariff::ClockTime> readings;
  int32_t seconds;
};

TEST(RunningTime, CountsForwardThroughMidnightAndNeverBackwards) {
  const RunningCase cases[] = {
      {"within a day, as ClockDifference gives it", 94550, {94551, 143015}, 17065},
      {"across midnight", 235950, {235959, 0, 10}, 20},
      {"across midnight in one step", 235950, {10}, 20},
      {"clock set back an hour", 101505, {101510, 91510, 91513}, 8},
      {"clock set back before the first reading", 101500, {101400, 101402}, 2},
      {"clock set forward", 101500, {101510, 111510}, 3610},
  };
  for (const RunningCase& c : cases) {
    SCOPED_TRACE(c.what);
    RunningTime running = StartRunningTime(c.start);
    for (const tariff::ClockTime now : c.readings) AdvanceRunningTime(running, now);
    EXPECT_EQ(running.seconds, c.seconds);
  }
}

TEST(RunningTime, SpansShowHoursPastADay) {
  EXPECT_EQ(SpanOfSeconds(0), 0);
  EXPECT_EQ(SpanOfSeconds(20), 20);
  EXPECT_EQ(SpanOfSeconds(4 * 3600 + 44 * 60 + 25), 44425);
  EXPECT_EQ(SpanOfSeconds(25 * 3600 + 61), 250101);
}

}  // namespace
}  // namespace screens
