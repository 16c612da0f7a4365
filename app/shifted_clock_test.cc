// The clock of --at: shifted readings that keep the system clock's instant,
// so that the waits computed from them end at the shifted local minute.
#include "app/shifted_clock.h"

#include <gtest/gtest.h>

#include <chrono>

#include "testing/german_time.h"

namespace app {
namespace {

using std::chrono::seconds;
using std::chrono::system_clock;

TEST(ShiftedClock, ReadsTheShiftedTimeAndKeepsTheSystemInstant) {
  const test_support::ScopedTimeZone zone("UTC0");
  // 7 h 25 min 17 s ahead: the local seconds differ from the system's.
  const seconds offset{7 * 3600 + 25 * 60 + 17};
  ShiftedClock clock(offset);
  const system_clock::time_point before = system_clock::now();
  const dates::ClockReading reading = clock.Query();
  const system_clock::time_point after = system_clock::now();
  ASSERT_TRUE(reading.ok);
  EXPECT_GE(reading.taken_at, before);
  EXPECT_LE(reading.taken_at, after);

  const std::time_t shifted = system_clock::to_time_t(reading.taken_at) + offset.count();
  const dates::ClockReading expected = dates::LocalReading(shifted, 0);
  EXPECT_EQ(dates::TimeOfReading(reading), dates::TimeOfReading(expected));
  EXPECT_EQ(dates::DateOfReading(reading), dates::DateOfReading(expected));

  // The next minute of the shifted clock, as an instant of the system's.
  const system_clock::time_point next = dates::NextMinuteAfter(reading);
  EXPECT_GT(next, reading.taken_at);
  EXPECT_LE(next - reading.taken_at, seconds{60});
  EXPECT_EQ((system_clock::to_time_t(next) + offset.count()) % 60, 0);
}

}  // namespace
}  // namespace app
