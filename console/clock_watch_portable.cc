// The clock watch for any POSIX system: poll's timeout, at most a minute,
// and a comparison of the system clock with the monotonic clock after each
// wake-up to notice a clock that was set.
#include <algorithm>
#include <chrono>
#include <memory>

#include "console/clock_watch.h"
#include "console/wait_deadline.h"

namespace console {

struct ClockWatch::State {
  Deadline deadline{};
  // The system and the monotonic clock read together when the watch was
  // armed, to be compared at each wake-up.
  timespec armed_real{}, armed_monotonic{};
};

ClockWatch::ClockWatch() : state_(std::make_unique<State>()) {}
ClockWatch::~ClockWatch() = default;

bool ClockWatch::Arm(Deadline deadline) {
  state_->deadline = deadline;
  state_->armed_real = Now(CLOCK_REALTIME);
  state_->armed_monotonic = Now(CLOCK_MONOTONIC);
  return MillisecondsUntil(state_->armed_real, TimespecOf(deadline)) > 0;
}

int ClockWatch::fd() const { return -1; }

long long ClockWatch::PollBound() const {
  return std::min<long long>(
      MillisecondsUntil(Now(CLOCK_REALTIME), TimespecOf(state_->deadline)),
      kLongestUnwatchedSleep.count());
}

bool ClockWatch::Over(bool /*fd_ready*/) {
  const timespec real = Now(CLOCK_REALTIME);
  if (MillisecondsUntil(real, TimespecOf(state_->deadline)) <= 0) return true;
  return ClockWasSet(state_->armed_real, state_->armed_monotonic, real, Now(CLOCK_MONOTONIC));
}

}  // namespace console
