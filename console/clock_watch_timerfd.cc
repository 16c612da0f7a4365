// The clock watch on Linux: a CLOCK_REALTIME timerfd that fires at the
// deadline and is cancelled when the clock is set.
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>

#include "console/clock_watch.h"
#include "console/wait_deadline.h"

namespace console {

ClockWatch::ClockWatch() : timer_(timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC)) {}

ClockWatch::~ClockWatch() {
  if (timer_ >= 0) close(timer_);
}

bool ClockWatch::Arm(Deadline deadline) {
  deadline_ = deadline;
  timer_armed_ = false;
  if (MillisecondsUntil(Now(CLOCK_REALTIME), TimespecOf(deadline)) <= 0) return false;
  // Without a timer the wait still ends at the deadline by poll's timeout;
  // only a clock that is set goes unnoticed until then.
  if (timer_ < 0) return true;
  const itimerspec at{.it_interval = {}, .it_value = TimespecOf(deadline)};
  if (timerfd_settime(timer_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &at, nullptr) == 0) {
    timer_armed_ = true;
    return true;
  }
  return errno != ECANCELED;
}

int ClockWatch::fd() const { return timer_armed_ ? timer_ : -1; }

long long ClockWatch::PollBound() const {
  return MillisecondsUntil(Now(CLOCK_REALTIME), TimespecOf(deadline_));
}

bool ClockWatch::Over(bool fd_ready) {
  if (fd_ready) {
    // Expired, or ECANCELED for a clock that was set: either ends the wait.
    uint64_t expirations = 0;
    [[maybe_unused]] const ssize_t ignored = read(timer_, &expirations, sizeof expirations);
    return true;
  }
  return PollBound() <= 0;
}

}  // namespace console
