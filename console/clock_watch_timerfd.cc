// The clock watch on Linux: a CLOCK_REALTIME timerfd that fires at the
// deadline and is cancelled when the clock is set.
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <memory>

#include "console/clock_watch.h"
#include "console/wait_deadline.h"

namespace console {

struct ClockWatch::State {
  Deadline deadline{};
  int timer = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
  bool timer_armed = false;
};

ClockWatch::ClockWatch() : state_(std::make_unique<State>()) {}

ClockWatch::~ClockWatch() {
  if (state_->timer >= 0) close(state_->timer);
}

bool ClockWatch::Arm(Deadline deadline) {
  state_->deadline = deadline;
  state_->timer_armed = false;
  if (MillisecondsUntil(Now(CLOCK_REALTIME), TimespecOf(deadline)) <= 0) return false;
  // Without a timer the wait still ends at the deadline by poll's timeout;
  // only a clock that is set goes unnoticed until then.
  if (state_->timer < 0) return true;
  const itimerspec at{.it_interval = {}, .it_value = TimespecOf(deadline)};
  const int flags = TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET;
  if (timerfd_settime(state_->timer, flags, &at, nullptr) == 0) {
    state_->timer_armed = true;
    return true;
  }
  return errno != ECANCELED;
}

int ClockWatch::fd() const { return state_->timer_armed ? state_->timer : -1; }

long long ClockWatch::PollBound() const {
  return MillisecondsUntil(Now(CLOCK_REALTIME), TimespecOf(state_->deadline));
}

bool ClockWatch::Over(bool fd_ready) {
  if (fd_ready) {
    // Expired, or ECANCELED for a clock that was set: either ends the wait.
    uint64_t expirations = 0;
    [[maybe_unused]] const ssize_t ignored = read(state_->timer, &expirations, sizeof expirations);
    return true;
  }
  return PollBound() <= 0;
}

}  // namespace console
