// The clock watch for any POSIX system: poll's timeout, at most a minute,
// and a comparison of the system clock with the monotonic clock after each
// wake-up to notice a clock that was set.
#include <algorithm>
#include <chrono>

#include "console/clock_watch.h"
#include "console/wait_deadline.h"

namespace console {

ClockWatch::ClockWatch() = default;
ClockWatch::~ClockWatch() = default;

bool ClockWatch::Arm(Deadline deadline) {
  deadline_ = deadline;
  armed_real_ = Now(CLOCK_REALTIME);
  armed_monotonic_ = Now(CLOCK_MONOTONIC);
  return MillisecondsUntil(armed_real_, TimespecOf(deadline)) > 0;
}

int ClockWatch::fd() const { return -1; }

long long ClockWatch::PollBound() const {
  return std::min<long long>(MillisecondsUntil(Now(CLOCK_REALTIME), TimespecOf(deadline_)),
                  kLongestUnwatchedSleep.count());
}

bool ClockWatch::Over(bool /*fd_ready*/) {
  const timespec real = Now(CLOCK_REALTIME);
  if (MillisecondsUntil(real, TimespecOf(deadline_)) <= 0) return true;
  return ClockWasSet(armed_real_, armed_monotonic_, real, Now(CLOCK_MONOTONIC));
}

}  // namespace console
