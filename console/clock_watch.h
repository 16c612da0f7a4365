// The platform seam of the terminal's wait for a deadline of the system
// clock: what ends the wait at the deadline and notices a clock that is set
// meanwhile (by hand, by NTP, after a suspend).
//
// Two implementations, of which the build takes one: a CLOCK_REALTIME
// timerfd armed with TFD_TIMER_CANCEL_ON_SET where the system has it
// (Linux), which ends the wait the moment the clock is set; otherwise poll's
// timeout alone, never longer than a minute, and after each wake-up the
// system clock compared with the monotonic one, so that a clock set forward
// or back is noticed at the next wake-up and at least once a minute.
#pragma once

#include <memory>

#include "console/terminal.h"

namespace console {

class ClockWatch {
 public:
  ClockWatch();
  ~ClockWatch();
  ClockWatch(const ClockWatch&) = delete;
  ClockWatch& operator=(const ClockWatch&) = delete;

  // Starts the watch for one wait ending at `deadline`. False when the wait
  // is over already (the deadline has passed, or the clock was set).
  bool Arm(Deadline deadline);
  // The descriptor that poll watches for the watch, or -1 for none.
  int fd() const;
  // How long poll may sleep at most, in milliseconds.
  long long PollBound() const;
  // Asked after each wake-up of the armed watch, `fd_ready` telling whether
  // poll found fd() readable: true once the deadline has come or the clock
  // was set, which both end the wait.
  bool Over(bool fd_ready);

 private:
  // The state of the one implementation the build takes, defined in its
  // file, so that neither carries a field it never reads.
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace console
