// The real terminal's waits: poll on the keyboard, the signal pipe and the
// clock watch, for a deadline of the system clock, a timeout of silence or
// a sleep, with the signals that come meanwhile acted on.
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "console/posix_terminal.h"
#include "console/wait_deadline.h"

namespace console {
namespace {

constexpr int kIn = STDIN_FILENO;

}  // namespace

void PosixTerminal::Wait(std::optional<Deadline> until,
                         std::optional<std::chrono::milliseconds> timeout) {
  HandleSignals();
  if (!held_.empty()) return;
  std::optional<timespec> timeout_end;
  if (timeout) timeout_end = After(Now(CLOCK_MONOTONIC), *timeout);
  if (until && !clock_watch_.Arm(*until)) return;
  const int watch = until ? clock_watch_.fd() : -1;
  for (;;) {
    std::optional<long long> to_deadline, to_timeout;
    if (until) to_deadline = clock_watch_.PollBound();
    if (timeout_end) to_timeout = MillisecondsUntil(Now(CLOCK_MONOTONIC), *timeout_end);
    if (to_timeout && *to_timeout <= 0) return;

    pollfd fds[3] = {{.fd = kIn, .events = POLLIN, .revents = 0},
                     {.fd = relay_.fd(), .events = POLLIN, .revents = 0},
                     {.fd = watch, .events = POLLIN, .revents = 0}};
    const int ready = poll(fds, watch >= 0 ? 3 : 2, PollTimeout(to_deadline, to_timeout));
    if (ready < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) TerminalGone();
    if ((fds[0].revents & POLLIN) != 0) return;
    if (fds[1].revents != 0) {
      HandleSignals();
      // A stop took the bytes that came before it.
      if (!held_.empty()) return;
      // A wait with a timeout measures silence (the rest of an escape
      // sequence, the end of a paste): ending it early would take a signal
      // for silence.
      if (!timeout_end) return;
      continue;
    }
    // The deadline reached or the clock set, each noticed at this wake-up.
    if (until && clock_watch_.Over(watch >= 0 && fds[2].revents != 0)) return;
  }
}

void PosixTerminal::Sleep(std::chrono::milliseconds duration) {
  const timespec end = After(Now(CLOCK_MONOTONIC), duration);
  for (;;) {
    HandleSignals();
    const long long remaining = MillisecondsUntil(Now(CLOCK_MONOTONIC), end);
    if (remaining <= 0) return;
    // Standard input is watched only for a hang-up; keys stay unread.
    pollfd fds[2] = {{.fd = kIn, .events = 0, .revents = 0},
                     {.fd = relay_.fd(), .events = POLLIN, .revents = 0}};
    const int ready = poll(fds, 2, PollTimeout(remaining, std::nullopt));
    if (ready > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) TerminalGone();
  }
}

}  // namespace console
