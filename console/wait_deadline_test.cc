// Tests of the waits' arithmetic: adding durations, the milliseconds a poll
// may sleep, deadlines as timespec and a clock set between two readings.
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

TEST(WaitDeadlineTest, TimespecOfADeadline) {
  using std::chrono::nanoseconds;
  const struct {
    long long since_epoch_ns;
    timespec expected;
  } cases[] = {
      {1'700'000'000'250'000'000, At(1'700'000'000, 250'000'000)},
      {0, At(0, 0)},
      // Before the epoch the nanoseconds stay positive.
      {-1'500'000'000, At(-2, 500'000'000)},
      {-2'000'000'000, At(-2, 0)},
  };
  for (const auto& c : cases) {
    const timespec got = TimespecOf(Deadline{nanoseconds{c.since_epoch_ns}});
    EXPECT_EQ(got.tv_sec, c.expected.tv_sec) << c.since_epoch_ns;
    EXPECT_EQ(got.tv_nsec, c.expected.tv_nsec) << c.since_epoch_ns;
  }
}

// The two clocks move on together but for the jitter of reading them one
// after the other; a set clock moves the system clock alone.
TEST(WaitDeadlineTest, ClockWasSetWhenTheClocksDriftApartByMoreThanASecond) {
  const timespec real = At(1'700'000'000, 900'000'000);
  const timespec monotonic = At(5000, 100'000'000);
  const struct {
    const char* what;
    timespec real_after, monotonic_after;
    bool set;
  } cases[] = {
      {"a minute passed on both", At(1'700'000'060, 900'000'000), At(5060, 100'000'000), false},
      {"jitter of 0.4 s", At(1'700'000'060, 500'000'000), At(5060, 100'000'000), false},
      {"set forward an hour", At(1'700'003'630, 900'000'000), At(5030, 100'000'000), true},
      {"set back an hour", At(1'699'996'430, 900'000'000), At(5030, 100'000'000), true},
      {"set back 1.5 s", At(1'700'000'028, 400'000'000), At(5029, 100'000'000), true},
      {"a suspend of an hour", At(1'700'003'610, 900'000'000), At(5010, 100'000'000), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClockWasSet(real, monotonic, c.real_after, c.monotonic_after), c.set) << c.what;
  }
}

}  // namespace
}  // namespace console
