// Giving the terminal back on every way out.
#include "console/terminal_restore.h"

#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "console/keyboard_protocol.h"

namespace console {
namespace {

constexpr int kIn = STDIN_FILENO;
constexpr int kOut = STDOUT_FILENO;

// CAN: ends a sequence that a frame given up part way left open, so that
// the terminal reads the restore that follows as it is.
constexpr std::string_view kCancel = "\x18";

// How long the restore on a way out may wait for the terminal to take it.
constexpr int kRestoreBoundMilliseconds = 100;

// Writes what the terminal takes of `bytes` until `deadline` (monotonic
// milliseconds); the output must be non-blocking. False once it gave up.
// Async-signal-safe.
bool WriteUntil(std::string_view bytes, long long deadline) {
  while (!bytes.empty()) {
    const ssize_t written = write(kOut, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno != EAGAIN) return false;  // the terminal is gone
    const long long left = deadline - MonotonicMilliseconds();
    if (left <= 0) return false;
    pollfd out{.fd = kOut, .events = POLLOUT, .revents = 0};
    poll(&out, 1, static_cast<int>(left));
  }
  return true;
}

}  // namespace

RestoreState g_restore;

termios RawMode(termios mode) {
  // Signal keys stay on, so Ctrl-C, Ctrl-\ and Ctrl-Z raise their signals,
  // without the terminal throwing away output on its way, which could cut a
  // frame or the restoring sequence that follows the signal.
  mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
  mode.c_lflag |= ISIG | NOFLSH;
  // Ctrl-S and Ctrl-Q are keys, not flow control; Enter arrives as 13.
  mode.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP);
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

long long MonotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

void RestoreWithinBound() {
  if (!g_restore.raw) return;
  const int flags = g_restore.output_flags;
  // Only for these few writes: the description is shared with the shell.
  fcntl(kOut, F_SETFL, flags | O_NONBLOCK);
  const long long deadline = MonotonicMilliseconds() + kRestoreBoundMilliseconds;
  bool taken = true;
  if (g_restore.frame_cut) taken = WriteUntil(kCancel, deadline);
  if (taken && g_restore.keyboard_pushed) taken = WriteUntil(KeyboardProtocol::kPop, deadline);
  if (taken) WriteUntil(kRestore, deadline);
  fcntl(kOut, F_SETFL, flags);
  tcsetattr(kIn, TCSANOW, &g_restore.saved_mode);
  g_restore.raw = 0;
  g_restore.keyboard_pushed = 0;
  g_restore.frame_cut = 0;
}

void KeepOutputFromBlocking() {
  if (g_restore.raw) fcntl(kOut, F_SETFL, g_restore.output_flags | O_NONBLOCK);
}

}  // namespace console
