// Tests of the waits' arithmetic: adding durations, the milliseconds a poll
// may sleep, and the next full second and minute of a clock that may run
// shifted and in any time zone.
#include "console/wait_deadline.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace console {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

timespec At(time_t whole_seconds, long nanoseconds = 0) {
  return timespec{.tv_sec = whole_seconds, .tv_nsec = nanoseconds};
}

TEST(WaitDeadlineTest, AfterCarriesIntoTheSeconds) {
  const struct {
    timespec start;
    long long duration_ms;
    timespec expected;
  } cases[] = {
      {At(10, 0), 0, At(10, 0)},
      {At(10, 999'999'999), 1, At(11, 999'999)},
      {At(10, 500'000'000), 500, At(11, 0)},
      {At(10, 400'000'000), 2750, At(13, 150'000'000)},
      {At(0, 999'000'000), 86'400'001, At(86'401, 0)},
  };
  for (const auto& c : cases) {
    const timespec got = After(c.start, milliseconds{c.duration_ms});
    EXPECT_EQ(got.tv_sec, c.expected.tv_sec) << c.duration_ms;
    EXPECT_EQ(got.tv_nsec, c.expected.tv_nsec) << c.duration_ms;
  }
}

// Rounded up: a poll that sleeps the result never wakes before the
// deadline, which would make a wait spin through its last millisecond.
TEST(WaitDeadlineTest, MillisecondsUntilRoundsUpAndStopsAtZero) {
  const struct {
    timespec now, deadline;
    long long expected;
  } cases[] = {
      {At(5, 0), At(5, 0), 0},
      {At(5, 1), At(5, 0), 0},
      {At(9, 0), At(5, 0), 0},
      {At(5, 0), At(5, 1), 1},
      {At(5, 0), At(5, 1'000'000), 1},
      {At(5, 0), At(5, 1'000'001), 2},
      {At(5, 999'999'999), At(6, 0), 1},
      {At(5, 500'000'000), At(7, 0), 1500},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MillisecondsUntil(c.now, c.deadline), c.expected)
        << c.now.tv_sec << "." << c.now.tv_nsec << " to " << c.deadline.tv_sec << "."
        << c.deadline.tv_nsec;
  }
}

TEST(WaitDeadlineTest, PollTimeoutTakesTheNearerSpan) {
  EXPECT_EQ(PollTimeout(std::nullopt, std::nullopt), -1);
  EXPECT_EQ(PollTimeout(40, std::nullopt), 40);
  EXPECT_EQ(PollTimeout(std::nullopt, 7), 7);
  EXPECT_EQ(PollTimeout(40, 7), 7);
  EXPECT_EQ(PollTimeout(0, 7), 0);
  EXPECT_EQ(PollTimeout(1LL << 40, std::nullopt), INT_MAX);
}

struct MomentCase {
  const char* name;
  Moment moment;
  timespec now;
  long long offset;  // seconds the program's clock runs ahead
  long zone;         // local minus UTC at the shifted instant
  time_t expected;
};

// 1'700'000'000 is 22:13:20 UTC; 1'699'999'980 a full UTC minute.
TEST(WaitDeadlineTest, NextMomentOfTheShiftedLocalClock) {
  constexpr time_t kMinute = 1'699'999'980;
  const MomentCase cases[] = {
      {"second", Moment::NextSecond, At(1'700'000'000, 0), 0, 0, 1'700'000'001},
      {"second late in it", Moment::NextSecond, At(1'700'000'000, 999'999'999), 0, 0,
       1'700'000'001},
      {"second shifted", Moment::NextSecond, At(1'700'000'000, 250'000'000), -123'456, 3600,
       1'700'000'001},
      {"minute", Moment::NextMinute, At(kMinute + 20, 0), 0, 0, kMinute + 60},
      {"minute on its boundary", Moment::NextMinute, At(kMinute, 0), 0, 0, kMinute + 60},
      {"minute just before", Moment::NextMinute, At(kMinute + 59, 999'999'999), 0, 0,
       kMinute + 60},
      {"minute in a whole-hour zone", Moment::NextMinute, At(kMinute + 20, 0), 0, 7200,
       kMinute + 60},
      // A zone offset of local mean time, not whole minutes.
      {"minute in an odd zone", Moment::NextMinute, At(kMinute + 20, 0), 0, 3208, kMinute + 32},
      {"minute with the clock 5 s ahead", Moment::NextMinute, At(kMinute + 20, 0), 5, 0,
       kMinute + 55},
      {"minute with the clock 5 s behind", Moment::NextMinute, At(kMinute + 20, 0), -5, 0,
       kMinute + 65},
      {"minute shifted onto a boundary", Moment::NextMinute, At(kMinute + 20, 0), 40, 3600,
       kMinute + 80},
      {"minute shifted by days", Moment::NextMinute, At(kMinute + 20, 0), -86'400 * 400 + 17,
       3600, kMinute + 43},
      {"minute before the epoch", Moment::NextMinute, At(-90, 0), 0, 0, -60},
  };
  for (const MomentCase& c : cases) {
    const timespec next = NextMoment(c.moment, c.now, seconds{c.offset}, c.zone);
    EXPECT_EQ(next.tv_sec, c.expected) << c.name;
    EXPECT_EQ(next.tv_nsec, 0) << c.name;
    if (c.moment == Moment::NextMinute) {
      // The shifted local clock reads a full minute there.
      const long long local = static_cast<long long>(next.tv_sec) + c.offset + c.zone;
      EXPECT_EQ(((local % 60) + 60) % 60, 0) << c.name;
      EXPECT_LE(next.tv_sec - c.now.tv_sec, 60) << c.name;
    }
    EXPECT_GT(next.tv_sec, c.now.tv_sec) << c.name;
  }
}

}  // namespace
}  // namespace console
