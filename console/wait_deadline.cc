// The arithmetic of the terminal's waits.
#include "console/wait_deadline.h"

#include <algorithm>
#include <cassert>
#include <climits>

namespace console {
namespace {

constexpr long long kNanosecondsPerSecond = 1'000'000'000LL;

}  // namespace

timespec After(const timespec& start, std::chrono::milliseconds duration) {
  assert(duration.count() >= 0);
  assert(start.tv_nsec >= 0 && start.tv_nsec < kNanosecondsPerSecond);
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
  return (nanoseconds + 999'999) / 1'000'000;
}

int PollTimeout(std::optional<long long> a, std::optional<long long> b) {
  std::optional<long long> shortest = a;
  if (b && (!shortest || *b < *shortest)) shortest = b;
  if (!shortest) return -1;
  return static_cast<int>(std::clamp<long long>(*shortest, 0, INT_MAX));
}

timespec NextMoment(Moment moment, const timespec& now, std::chrono::seconds offset,
                    long zone_offset) {
  assert(now.tv_nsec >= 0 && now.tv_nsec < kNanosecondsPerSecond);
  // A whole-second offset moves the seconds' boundaries nowhere: the next
  // full second is the system's. The minute is counted on the shifted local
  // seconds, which also holds for a zone offset that is no whole number of
  // minutes.
  time_t next = now.tv_sec + 1;
  if (moment == Moment::NextMinute) {
    const long long local = static_cast<long long>(now.tv_sec) + offset.count() + zone_offset;
    const long long second_of_minute = ((local % 60) + 60) % 60;
    next = now.tv_sec + static_cast<time_t>(60 - second_of_minute);
  }
  return timespec{.tv_sec = next, .tv_nsec = 0};
}

}  // namespace console
