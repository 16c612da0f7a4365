// The arithmetic of the terminal's waits.
#include "console/wait_deadline.h"

#include <algorithm>
#include <cassert>
#include <climits>

namespace console {
namespace {

// Spans are compared as one signed count of nanoseconds, while instants go back to callers as
// seconds and a nanosecond part that is never negative.
constexpr long long kNanosecondsPerSecond = 1'000'000'000LL;

}  // namespace

timespec After(const timespec& start, std::chrono::milliseconds duration) {
  assert(duration.count() >= 0);
  assert(start.tv_nsec >= 0 && start.tv_nsec < kNanosecondsPerSecond);
  // Only the part below a second is added here, so at most one second carries: 10.4 s plus 2750 ms
  // gives 1'150'000'000 ns, hence 13 s and 150'000'000 ns.
  const long long nanoseconds = start.tv_nsec + (duration.count() % 1000) * 1'000'000LL;
  return timespec{.tv_sec = start.tv_sec + static_cast<time_t>(duration.count() / 1000) +
                            static_cast<time_t>(nanoseconds / kNanosecondsPerSecond),
                  .tv_nsec = static_cast<long>(nanoseconds % kNanosecondsPerSecond)};
}

long long MillisecondsUntil(const timespec& now, const timespec& deadline) {
  const long long nanoseconds =
      (static_cast<long long>(deadline.tv_sec) - now.tv_sec) * kNanosecondsPerSecond +
      (deadline.tv_nsec - now.tv_nsec);
  if (nanoseconds <= 0) return 0;
  // 1'000'001 ns becomes 2 ms, exactly 1'000'000 ns stays 1.
  return (nanoseconds + 999'999) / 1'000'000;
}

int PollTimeout(std::optional<long long> a, std::optional<long long> b) {
  std::optional<long long> shortest = a;
  if (b && (!shortest || *b < *shortest)) shortest = b;
  if (!shortest) return -1;
  // Clamped before the cast: 1LL << 40 would otherwise narrow to 0 and make the poll return at
  // once, and a negative span would make it wait without end.
  return static_cast<int>(std::clamp<long long>(*shortest, 0, INT_MAX));
}

timespec Now(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return now;
}

timespec TimespecOf(Deadline deadline) {
  const auto since_epoch =
      std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch()).count();
  // Floor division, so that an instant before the epoch keeps 0 <= tv_nsec.
  long long seconds = since_epoch / kNanosecondsPerSecond;
  long long nanoseconds = since_epoch % kNanosecondsPerSecond;
  // Division truncates toward zero: -1.5 s gives -1 and -500'000'000, corrected here to -2 and
  // 500'000'000.
  if (nanoseconds < 0) {
    nanoseconds += kNanosecondsPerSecond;
    --seconds;
  }
  return timespec{.tv_sec = static_cast<time_t>(seconds), .tv_nsec = static_cast<long>(nanoseconds)};
}

bool ClockWasSet(const timespec& real_before, const timespec& monotonic_before,
                 const timespec& real_after, const timespec& monotonic_after) {
  const auto nanoseconds_between = [](const timespec& a, const timespec& b) {
    return (static_cast<long long>(b.tv_sec) - a.tv_sec) * kNanosecondsPerSecond +
           (b.tv_nsec - a.tv_nsec);
  };
  // Time that passed on both clocks cancels out: 3630 s against 30 s leaves a drift of 3600 s.
  // Setting the clock back makes it negative, so both signs are tested.
  const long long drift = nanoseconds_between(real_before, real_after) -
                          nanoseconds_between(monotonic_before, monotonic_after);
  return drift > kNanosecondsPerSecond || drift < -kNanosecondsPerSecond;
}

}  // namespace console
