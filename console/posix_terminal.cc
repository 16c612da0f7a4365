// The real terminal on POSIX: setting it up, drawing, the keyboard, the
// signals acted on, and every way out.
#include "console/posix_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <climits>
#include <cstdint>

#include "base/error_text.h"
#include "console/key_decoder.h"
#include "console/size_notice.h"
#include "console/terminal_environment.h"
#include "console/terminal_refusal.h"
#include "console/terminal_restore.h"
#include "console/wait_deadline.h"
#include "text/locale.h"

namespace console {

namespace {

constexpr int kIn = STDIN_FILENO;
constexpr int kOut = STDOUT_FILENO;

// Hidden cursor, no autowrap (so the last cell of row 25 never scrolls),
// bracketed paste (so a paste cannot type commands).
constexpr std::string_view kModeSwitches = "\x1b[?25l\x1b[?7l\x1b[?2004h";

// The screen cleared in the terminal's own colours, for what is no frame of
// the renderer: the size notice, a repaint before the first screen.
std::string PlainClear() { return "\x1b[0m" + std::string(kClearScreen); }

// How long a way out or a stop waits for the answers the terminal still
// owes to the program's questions: they come within milliseconds of a
// question, and a terminal that never answers must not hold up the end.
constexpr int kAnswerBoundMilliseconds = 100;

// What one read of the input may gather, so that an endless paste cannot
// hold the program in it. The bytes read while waiting for owed answers,
// which the next read hands on first, grow to no more: a flood of keys
// must not hold up the end either.
constexpr size_t kMaxReadBytes = 64 * 1024;

// How many device-attribute answers `bytes` hold.
int DeviceAttributesIn(std::string_view bytes) {
  KeyDecoder decoder;
  decoder.Feed(bytes);
  int found = 0;
  while (const std::optional<Reply> reply = decoder.NextReply()) {
    if (reply->kind == Reply::Kind::DeviceAttributes) ++found;
  }
  return found;
}

// The size notice in the user's character set where it has × and ö in one
// cell each (as UTF-8 and Latin-1 do), else in ASCII.
std::string NoticeForLocale(int columns, int rows) {
  if (text::LocaleUsesUtf8()) return SizeNotice(columns, rows, true);
  if (text::MessageForLocale("\u00d7\u00f6").size() == 2) {
    return text::MessageForLocale(SizeNotice(columns, rows, true));
  }
  return SizeNotice(columns, rows, false);
}

RenderOptions OptionsFromEnvironment() {
  return RenderOptions{.glyphs = text::GlyphsForCodeset(text::LocaleCodeset()),
                       .colour = ColourWanted()};
}

base::Problem StartError(const char* what) {
  const int error = errno;
  return base::Problem{std::string("Terminal kann nicht eingerichtet werden (") + what + ": " +
                       base::ErrorText(error) + ")."};
}

// Raises what the line discipline raises for a control key, for a key
// report that reached the program instead; false for any other key.
bool RaiseForControlKey(const termios& mode, uint8_t code) {
  if ((mode.c_lflag & ISIG) == 0) return false;
  const auto is = [&](int index) {
    return mode.c_cc[index] != _POSIX_VDISABLE && mode.c_cc[index] == code;
  };
  int signal = 0;
  if (is(VINTR)) {
    signal = SIGINT;
  } else if (is(VQUIT)) {
    signal = SIGQUIT;
  } else if (is(VSUSP)) {
    signal = SIGTSTP;
  }
  // To the terminal's foreground process group, as the terminal sends it.
  if (signal == 0) return false;
  const pid_t foreground = tcgetpgrp(kIn);
  kill(foreground > 0 ? -foreground : 0, signal);
  return true;
}

}  // namespace

base::Result<std::unique_ptr<PosixTerminal>> PosixTerminal::Open() {
  if (const base::Status usable = CheckTerminalUsable(); !usable) return usable.problem();
  std::unique_ptr<PosixTerminal> terminal(
      new PosixTerminal(OptionsFromEnvironment()));
  // A failed start gives back, with the object, whatever it had changed.
  if (const base::Status started = terminal->Start(); !started) return started.problem();
  return terminal;
}

PosixTerminal::PosixTerminal(RenderOptions options)
    : options_(options),
      escape_delay_(EscapeDelayOfEnvironment()),
      renderer_(options),
      relay_(SignalRelay::Hooks{.crash = RestoreWithinBound, .ending = KeepOutputFromBlocking}) {}

base::Status PosixTerminal::Start() {
  termios current{};
  if (tcgetattr(kIn, &current) != 0) return StartError("tcgetattr");
  // Setting the mode unchanged lets job control stop a program started in
  // the background here, before anything has changed, until it is brought
  // to the foreground; the mode saved is then the one the terminal has.
  if (tcsetattr(kIn, TCSANOW, &current) != 0) return StartError("tcsetattr");
  // Without a controlling terminal there is no job control to wait for.
  const pid_t foreground = tcgetpgrp(kIn);
  if (foreground != -1 && foreground != getpgrp()) {
    return base::Problem{"im Hintergrund gestartet - bitte im Vordergrund starten."};
  }
  if (tcgetattr(kIn, &current) != 0) return StartError("tcgetattr");
  g_restore.saved_mode = current;
  const int flags = fcntl(kOut, F_GETFL);
  if (flags < 0) return StartError("fcntl");
  g_restore.output_flags = flags;

  if (!relay_.Install()) return StartError("pipe");
  relay_installed_ = true;

  EnterRawMode(true);
  if (!g_restore.raw) return StartError("tcsetattr");
  UpdateSize();
  return base::Done{};
}

PosixTerminal::~PosixTerminal() {
  ReadOwedAnswers();
  RestoreWithinBound();
  if (relay_installed_) {
    relay_.Restore();
    // Whatever a late signal's handler did to the flags.
    fcntl(kOut, F_SETFL, static_cast<int>(g_restore.output_flags));
    // A signal that came too late to be acted on still ends the program,
    // now by the action it had before.
    while (const int signal = relay_.NextSignal()) {
      if (EndsProcess(signal)) raise(signal);
    }
  }
}

void PosixTerminal::EnterRawMode(bool first) {
  // Applied again after every resume: whoever had the terminal meanwhile
  // may have changed its mode.
  const termios raw = RawMode(g_restore.saved_mode);
  // On before the change, so that a fault right after it still restores.
  const sig_atomic_t was_raw = g_restore.raw;
  g_restore.raw = 1;
  if (tcsetattr(kIn, TCSANOW, &raw) != 0) {
    g_restore.raw = was_raw;
    return;
  }
  std::string switches(kModeSwitches);
  // The question goes out with the first output and is answered whenever
  // the terminal gets to it; nothing waits for the answer, except a way out
  // or a stop that comes before it.
  if (first) switches += keyboard_.Ask();
  // Once only: the SIGCONT that ends a stop comes after the resume.
  if (!first && keyboard_.pushed() && !g_restore.keyboard_pushed) {
    switches += KeyboardProtocol::kPush;
    g_restore.keyboard_pushed = 1;
  }
  WriteAll(switches);
}

void PosixTerminal::LeaveRawModeForStop() {
  if (!g_restore.raw) return;
  std::string restore;
  if (g_restore.keyboard_pushed) restore += KeyboardProtocol::kPop;
  restore += kRestore;
  WriteAll(restore);
  g_restore.keyboard_pushed = 0;
  tcsetattr(kIn, TCSANOW, &g_restore.saved_mode);
  g_restore.raw = 0;
}

void PosixTerminal::CollectSignals() {
  while (const int signal = relay_.NextSignal()) {
    if (EndsProcess(signal)) EndBySignal(signal);
    if (static_cast<size_t>(signal) < pending_.size()) pending_.set(static_cast<size_t>(signal));
  }
}

void PosixTerminal::HandleSignals() {
  CollectSignals();
  // A write that waits for the terminal takes the signals that come
  // meanwhile from the pipe, the repaint's own write too: they are acted on
  // here, for the wait that follows would not see them.
  while (pending_.any() || repaint_wanted_) {
    if (pending_.none()) {
      repaint_wanted_ = false;
      Repaint();
      continue;
    }
    const std::bitset<kSignalLimit> signals = pending_;
    pending_.reset();
    if (signals.test(SIGTSTP)) Suspend();
    if (signals.test(SIGCONT)) {
      EnterRawMode(false);
      UpdateSize();
      repaint_wanted_ = true;
    }
    if (signals.test(SIGWINCH)) {
      const int columns = columns_, rows = rows_;
      UpdateSize();
      if (columns != columns_ || rows != rows_) repaint_wanted_ = true;
    }
    // The SIGCONT that ends a suspend is already in the pipe here.
    CollectSignals();
  }
}

void PosixTerminal::Suspend() {
  ReadOwedAnswers();
  LeaveRawModeForStop();
  relay_.StopProcess();
  EnterRawMode(false);
  UpdateSize();
  repaint_wanted_ = true;
}

void PosixTerminal::EndBySignal(int signal) {
  // Nothing may cut the end short or run a handler after the restore.
  SignalRelay::BlockAll();
  ReadOwedAnswers();
  RestoreWithinBound();
  relay_.Restore();
  fcntl(kOut, F_SETFL, static_cast<int>(g_restore.output_flags));
  SignalRelay::EndBy(signal);
}

void PosixTerminal::TerminalGone() { EndBySignal(SIGHUP); }

void PosixTerminal::ReadOwedAnswers() {
  if (!g_restore.raw) return;
  const long long deadline = MonotonicMilliseconds() + kAnswerBoundMilliseconds;
  while (DeviceAttributesIn(held_) < keyboard_.answers_owed() && held_.size() < kMaxReadBytes) {
    const long long left = deadline - MonotonicMilliseconds();
    if (left <= 0) return;
    pollfd in{.fd = kIn, .events = POLLIN, .revents = 0};
    const int ready = poll(&in, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    // Silence, or a terminal that is gone: nothing more will come.
    if (ready <= 0 || (in.revents & POLLIN) == 0) return;
    char buffer[4096];
    const ssize_t got = read(kIn, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) return;
    held_.append(buffer, static_cast<size_t>(got));
  }
}

void PosixTerminal::UpdateSize() {
  winsize size{};
  if (ioctl(kOut, TIOCGWINSZ, &size) == 0) {
    columns_ = size.ws_col;
    rows_ = size.ws_row;
  } else {
    columns_ = rows_ = 0;
  }
}

bool PosixTerminal::WindowLargeEnough() const {
  const bool unknown = columns_ == 0 || rows_ == 0;
  return unknown || (columns_ >= kColumns && rows_ >= kRows);
}

void PosixTerminal::Repaint() {
  renderer_.Invalidate();
  notice_shown_ = false;
  if (!WindowLargeEnough()) {
    ShowSizeNotice();
  } else if (last_screen_) {
    WriteAll(renderer_.Frame(*last_screen_));
  } else {
    WriteAll(PlainClear());
  }
}

void PosixTerminal::ShowSizeNotice() {
  notice_shown_ = true;
  WriteAll(PlainClear() + NoticeForLocale(columns_, rows_));
}

void PosixTerminal::WriteAll(std::string_view bytes) {
  // The wait for room watches the signal pipe too, and an ending signal
  // makes the output non-blocking: a stalled terminal cannot hold a signal
  // up, whether it came before the write or during it.
  while (!bytes.empty()) {
    pollfd fds[2] = {{.fd = kOut, .events = POLLOUT, .revents = 0},
                     {.fd = relay_.fd(), .events = POLLIN, .revents = 0}};
    const int ready = poll(fds, relay_.fd() >= 0 ? 2 : 1, -1);
    if (ready < 0) {
      if (errno == EINTR) {
        CollectSignals();
        continue;
      }
      break;
    }
    if (fds[1].revents != 0) CollectSignals();
    if ((fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) TerminalGone();
    if ((fds[0].revents & POLLOUT) == 0) continue;
    const ssize_t written = write(kOut, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
      g_restore.frame_cut = bytes.empty() ? 0 : 1;
    } else if (written < 0 && errno == EINTR) {
      CollectSignals();
    } else if (written < 0 && errno == EAGAIN) {
      continue;
    } else if (written < 0 && errno == EIO) {
      TerminalGone();
    } else {
      break;
    }
  }
  g_restore.frame_cut = 0;
}

void PosixTerminal::Present(const Screen& screen) {
  HandleSignals();
  last_screen_ = screen;
  if (WindowLargeEnough()) {
    WriteAll(renderer_.Frame(screen));
  } else if (!notice_shown_) {
    // Started in a small window: no resize has shown the notice yet.
    ShowSizeNotice();
  }
}

bool PosixTerminal::RaiseSignalForKey(uint8_t character) {
  return RaiseForControlKey(g_restore.saved_mode, character);
}

void PosixTerminal::ReceiveReply(const Reply& reply) {
  const std::string answer = keyboard_.Answer(reply);
  if (!answer.empty()) {
    // Popped on every way out from here on, should the push arrive at all.
    g_restore.keyboard_pushed = 1;
    WriteAll(answer);
  }
}

std::string PosixTerminal::ReadAvailable() {
  HandleSignals();
  std::string bytes = std::exchange(held_, std::string());
  while (bytes.size() < kMaxReadBytes) {
    pollfd in{.fd = kIn, .events = POLLIN, .revents = 0};
    const int ready = poll(&in, 1, 0);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) TerminalGone();
    if (ready == 0) break;
    if ((in.revents & POLLIN) != 0) {
      char buffer[4096];
      const ssize_t got = read(kIn, buffer, sizeof buffer);
      if (got > 0) {
        bytes.append(buffer, static_cast<size_t>(got));
        continue;
      }
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      TerminalGone();  // end of input or a read error
    }
    TerminalGone();  // hang-up or error without data
  }
  return bytes;
}

}  // namespace console
