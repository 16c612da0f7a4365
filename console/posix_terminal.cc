// The real terminal on POSIX: raw mode, drawing, the wait and every way out.
#include "console/posix_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "console/locale.h"

namespace console {

namespace {

constexpr int kIn = STDIN_FILENO;
constexpr int kOut = STDOUT_FILENO;

// Hidden cursor, no autowrap (so the last cell of row 25 never scrolls),
// bracketed paste (so a paste cannot type commands).
constexpr std::string_view kModeSwitches = "\x1b[?25l\x1b[?7l\x1b[?2004h";

// The way back: colours reset, paste off, autowrap on, cursor shown, then
// the cursor to the start of the line below the screen. Row 26 does not
// exist in a 25-row window, so the cursor goes to row 25 and a line end
// follows: the terminal scrolls one line only when it has to, the screen
// stays (its top row in the scrollback at worst) and the shell's prompt gets
// a line of its own below the key legend.
constexpr char kRestore[] = "\x1b[0m\x1b[?2004l\x1b[?7h\x1b[?25h\x1b[25;1H\r\n";

// Signals relayed through the pipe to the program's own flow. The ending
// ones are every signal whose default action ends the process and that a
// user or the system may send; each restores the terminal, then ends the
// program by itself.
constexpr int kEndingSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGUSR1, SIGUSR2,
                                  SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF, SIGXFSZ};
constexpr int kRelayedSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGUSR1, SIGUSR2,
                                   SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF, SIGXFSZ, SIGTSTP,
                                   SIGWINCH, SIGCONT};
// Signals of a fault: the terminal is restored inside the handler.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// What the signal handlers need, set while a PosixTerminal is open. The
// relay handler writes its signal's number to the pipe; the crash handler
// restores the mode saved at start while raw mode is on, then passes the
// signal on to the action that was installed before.
int g_signal_pipe_write = -1;
termios g_saved_mode{};
volatile sig_atomic_t g_raw_mode = 0;
struct sigaction g_crash_previous[std::size(kCrashSignals)];

bool IsEnding(int signal) {
  return std::find(std::begin(kEndingSignals), std::end(kEndingSignals), signal) !=
         std::end(kEndingSignals);
}

unsigned long long Bit(int signal) { return 1ULL << static_cast<unsigned>(signal); }

// Async-signal-safe; gives up on the first error (the terminal may be gone).
void WriteBestEffort(const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = write(kOut, data, size);
    if (written > 0) {
      data += written;
      size -= static_cast<size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else {
      return;
    }
  }
}

void RelayHandler(int signal) {
  const int saved_errno = errno;
  const unsigned char byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t ignored = write(g_signal_pipe_write, &byte, 1);
  errno = saved_errno;
}

void CrashHandler(int signal) {
  if (g_raw_mode) {
    WriteBestEffort(kRestore, sizeof kRestore - 1);
    tcsetattr(kIn, TCSANOW, &g_saved_mode);
    g_raw_mode = 0;
  }
  for (size_t i = 0; i < std::size(kCrashSignals); ++i) {
    if (kCrashSignals[i] == signal) sigaction(signal, &g_crash_previous[i], nullptr);
  }
  // Blocked while the handler runs: delivered to that action on return.
  raise(signal);
}

void SetAction(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

void Unblock(int signal) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

std::optional<std::string> Refusal() {
  if (!isatty(kIn)) {
    return "taktuhr: Standardeingabe ist kein Terminal - bitte in einem Terminal starten.";
  }
  if (!isatty(kOut)) {
    return "taktuhr: Standardausgabe ist kein Terminal - bitte in einem Terminal starten.";
  }
  const char* const term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    return "taktuhr: TERM ist nicht gesetzt - bitte in einem Terminal starten.";
  }
  if (std::strcmp(term, "dumb") == 0) {
    return "taktuhr: Das Terminal \"dumb\" kann keinen Bildschirm steuern - bitte in einem "
           "anderen Terminal starten.";
  }
  return std::nullopt;
}

RenderOptions OptionsFromEnvironment() {
  const char* const no_color = std::getenv("NO_COLOR");
  return RenderOptions{.utf8 = LocaleUsesUtf8(),
                       .colour = no_color == nullptr || *no_color == '\0'};
}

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

std::string StartError(const char* what) {
  return std::string("taktuhr: Terminal kann nicht eingerichtet werden (") + what + ": " +
         std::strerror(errno) + ").";
}

timespec Now(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return now;
}

// Whole milliseconds from now until `deadline` on `clock`, rounded up so a
// poll never ends before the deadline; 0 or less once it has passed.
long long MillisecondsUntil(clockid_t clock, const timespec& deadline) {
  const timespec now = Now(clock);
  const long long nanoseconds =
      (static_cast<long long>(deadline.tv_sec) - now.tv_sec) * 1'000'000'000LL +
      (deadline.tv_nsec - now.tv_nsec);
  if (nanoseconds <= 0) return 0;
  return (nanoseconds + 999'999) / 1'000'000;
}

timespec After(const timespec& start, std::chrono::milliseconds duration) {
  const long long nanoseconds = start.tv_nsec + (duration.count() % 1000) * 1'000'000LL;
  return timespec{.tv_sec = start.tv_sec + static_cast<time_t>(duration.count() / 1000) +
                            static_cast<time_t>(nanoseconds / 1'000'000'000LL),
                  .tv_nsec = static_cast<long>(nanoseconds % 1'000'000'000LL)};
}

// The wall-clock instant of the next full second or minute of the local time
// of day. Zone offsets are whole seconds, so the second turns with the
// system clock; the minute is counted from the local seconds, which also
// holds for an offset that is not a whole number of minutes.
timespec NextMomentAfterNow(Moment moment) {
  const timespec now = Now(CLOCK_REALTIME);
  time_t next = now.tv_sec + 1;
  if (moment == Moment::NextMinute) {
    tm local{};
    if (localtime_r(&now.tv_sec, &local) != nullptr) {
      next = now.tv_sec + (60 - std::min(local.tm_sec, 59));
    }
  }
  return timespec{.tv_sec = next, .tv_nsec = 0};
}

int PollTimeout(std::optional<long long> a, std::optional<long long> b) {
  std::optional<long long> shortest = a;
  if (b && (!shortest || *b < *shortest)) shortest = b;
  if (!shortest) return -1;
  return static_cast<int>(std::min<long long>(*shortest, INT_MAX));
}

size_t DisplayWidth(std::string_view text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The notice in lines no wider than the window, broken at blanks.
std::string SizeNotice(int columns, int rows, bool utf8) {
  const std::string times = utf8 ? " \u00d7 " : " x ";
  const std::string text = std::string("Fenster zu klein: ") + std::to_string(kColumns) + times +
                           std::to_string(kRows) + (utf8 ? " n\u00f6tig" : " noetig") +
                           ", jetzt " + std::to_string(columns) + times +
                           std::to_string(rows) + ".";
  const size_t width = static_cast<size_t>(std::max(columns, 1));
  std::string out, line;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view word(text.data() + start, end - start);
    if (!line.empty() && DisplayWidth(line) + 1 + DisplayWidth(word) > width) {
      out += line + "\r\n";
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    start = end + 1;
  }
  return out + line;
}

}  // namespace

std::unique_ptr<PosixTerminal> PosixTerminal::Open(std::ostream& errors) {
  if (const auto refusal = Refusal()) {
    errors << *refusal << '\n';
    return nullptr;
  }
  std::unique_ptr<PosixTerminal> terminal(new PosixTerminal(OptionsFromEnvironment()));
  if (const auto error = terminal->Start()) {
    terminal.reset();  // gives back whatever set-up had changed already
    errors << *error << '\n';
    return nullptr;
  }
  return terminal;
}

PosixTerminal::PosixTerminal(RenderOptions options) : options_(options), renderer_(options) {}

std::optional<std::string> PosixTerminal::Start() {
  assert(g_signal_pipe_write == -1 && "one PosixTerminal at a time");
  termios current{};
  if (tcgetattr(kIn, &current) != 0) return StartError("tcgetattr");
  // Setting the mode unchanged lets job control stop a program started in
  // the background here, before anything has changed, until it is brought
  // to the foreground; the mode saved is then the one the terminal has.
  if (tcsetattr(kIn, TCSANOW, &current) != 0) return StartError("tcsetattr");
  // Without a controlling terminal there is no job control to wait for.
  const pid_t foreground = tcgetpgrp(kIn);
  if (foreground != -1 && foreground != getpgrp()) {
    return "taktuhr: im Hintergrund gestartet - bitte im Vordergrund starten.";
  }
  if (tcgetattr(kIn, &current) != 0) return StartError("tcgetattr");
  saved_mode_ = current;

  if (pipe2(signal_pipe_, O_NONBLOCK | O_CLOEXEC) != 0) return StartError("pipe2");
  // Without a timer the waits still end on time by their poll timeout; only
  // a clock that is set goes unnoticed until then.
  timer_ = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);

  stack_t current_stack{};
  if (sigaltstack(nullptr, &current_stack) == 0 && (current_stack.ss_flags & SS_DISABLE) != 0) {
    alternate_stack_.resize(std::max<size_t>(64 * 1024, SIGSTKSZ));
    const stack_t stack{.ss_sp = alternate_stack_.data(), .ss_flags = 0,
                        .ss_size = alternate_stack_.size()};
    if (sigaltstack(&stack, nullptr) != 0) alternate_stack_.clear();
  }

  InstallHandlers();
  EnterRawMode();
  if (!raw_) return StartError("tcsetattr");
  UpdateSize();
  return std::nullopt;
}

PosixTerminal::~PosixTerminal() {
  LeaveRawMode();
  if (handlers_installed_) {
    RestoreHandlers();
    // A signal that came too late to be acted on still ends the program,
    // now by the action it had before.
    unsigned char byte = 0;
    while (read(signal_pipe_[0], &byte, 1) == 1) {
      if (IsEnding(byte)) raise(byte);
    }
  }
  if (!alternate_stack_.empty()) {
    const stack_t off{.ss_sp = nullptr, .ss_flags = SS_DISABLE, .ss_size = 0};
    sigaltstack(&off, nullptr);
  }
  if (timer_ >= 0) close(timer_);
  for (const int fd : signal_pipe_) {
    if (fd >= 0) close(fd);
  }
}

void PosixTerminal::InstallHandlers() {
  g_signal_pipe_write = signal_pipe_[1];
  g_saved_mode = *saved_mode_;

  // No SA_RESTART: a write blocked on a stalled terminal returns, so that a
  // signal is still acted on.
  struct sigaction relay {};
  relay.sa_handler = RelayHandler;
  sigemptyset(&relay.sa_mask);
  for (const int signal : kRelayedSignals) {
    struct sigaction previous {};
    sigaction(signal, nullptr, &previous);
    // What was ignored at start (nohup, a shell without job control) stays
    // ignored.
    const bool may_ignore = IsEnding(signal) || signal == SIGTSTP;
    if (may_ignore && previous.sa_handler == SIG_IGN) continue;
    sigaction(signal, &relay, nullptr);
    relayed_previous_.emplace_back(signal, previous);
  }

  struct sigaction crash {};
  crash.sa_handler = CrashHandler;
  sigfillset(&crash.sa_mask);
  crash.sa_flags = SA_RESETHAND | SA_ONSTACK;
  for (size_t i = 0; i < std::size(kCrashSignals); ++i) {
    sigaction(kCrashSignals[i], &crash, &g_crash_previous[i]);
  }
  handlers_installed_ = true;
}

void PosixTerminal::RestoreHandlers() {
  if (!handlers_installed_) return;
  for (size_t i = 0; i < std::size(kCrashSignals); ++i) {
    sigaction(kCrashSignals[i], &g_crash_previous[i], nullptr);
  }
  for (const auto& [signal, previous] : relayed_previous_) sigaction(signal, &previous, nullptr);
  relayed_previous_.clear();
  g_signal_pipe_write = -1;
  handlers_installed_ = false;
}

void PosixTerminal::EnterRawMode() {
  // Applied again after every resume: whoever had the terminal meanwhile
  // may have changed its mode.
  const termios raw = RawMode(*saved_mode_);
  g_raw_mode = 1;
  if (tcsetattr(kIn, TCSANOW, &raw) != 0) {
    g_raw_mode = raw_ ? 1 : 0;
    return;
  }
  raw_ = true;
  WriteBestEffort(kModeSwitches.data(), kModeSwitches.size());
}

void PosixTerminal::LeaveRawMode() {
  if (!raw_) return;
  WriteBestEffort(kRestore, sizeof kRestore - 1);
  tcsetattr(kIn, TCSANOW, &*saved_mode_);
  g_raw_mode = 0;
  raw_ = false;
}

void PosixTerminal::CollectSignals() {
  unsigned char byte = 0;
  while (signal_pipe_[0] >= 0 && read(signal_pipe_[0], &byte, 1) == 1) {
    if (IsEnding(byte)) EndBySignal(byte);
    if (byte < 64) pending_ |= Bit(byte);
  }
}

void PosixTerminal::HandleSignals() {
  CollectSignals();
  while (pending_ != 0) {
    const unsigned long long signals = pending_;
    pending_ = 0;
    if ((signals & Bit(SIGTSTP)) != 0) Suspend();
    if ((signals & Bit(SIGCONT)) != 0) {
      EnterRawMode();
      UpdateSize();
      repaint_wanted_ = true;
    }
    if ((signals & Bit(SIGWINCH)) != 0) {
      const int columns = columns_, rows = rows_;
      UpdateSize();
      if (columns != columns_ || rows != rows_) repaint_wanted_ = true;
    }
    // The SIGCONT that ends a suspend is already in the pipe here.
    CollectSignals();
  }
  if (repaint_wanted_) {
    repaint_wanted_ = false;
    Repaint();
  }
}

void PosixTerminal::Suspend() {
  LeaveRawMode();
  SetAction(SIGTSTP, SIG_DFL);
  Unblock(SIGTSTP);
  raise(SIGTSTP);
  // Running again: continued, or never stopped (an orphaned process group
  // is not stopped by SIGTSTP).
  struct sigaction relay {};
  relay.sa_handler = RelayHandler;
  sigemptyset(&relay.sa_mask);
  sigaction(SIGTSTP, &relay, nullptr);
  EnterRawMode();
  UpdateSize();
  repaint_wanted_ = true;
}

void PosixTerminal::EndBySignal(int signal) {
  LeaveRawMode();
  RestoreHandlers();
  SetAction(signal, SIG_DFL);
  Unblock(signal);
  raise(signal);
  _exit(128 + signal);
}

void PosixTerminal::TerminalGone() { EndBySignal(SIGHUP); }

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
    WriteAll("\x1b[0m\x1b[H\x1b[2J");
  }
}

void PosixTerminal::ShowSizeNotice() {
  notice_shown_ = true;
  WriteAll("\x1b[0m\x1b[H\x1b[2J" + SizeNotice(columns_, rows_, options_.utf8));
}

void PosixTerminal::WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(kOut, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      CollectSignals();
    } else if (written < 0 && errno == EAGAIN) {
      // Someone else made the terminal non-blocking.
      pollfd out{.fd = kOut, .events = POLLOUT, .revents = 0};
      poll(&out, 1, -1);
    } else if (written < 0 && errno == EIO) {
      TerminalGone();
    } else {
      return;
    }
  }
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

std::string PosixTerminal::ReadAvailable() {
  HandleSignals();
  std::string bytes;
  // Bounded, so that an endless paste cannot hold the program here.
  while (bytes.size() < 64 * 1024) {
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

void PosixTerminal::Wait(std::optional<Moment> until,
                         std::optional<std::chrono::milliseconds> timeout) {
  HandleSignals();
  std::optional<timespec> timeout_end;
  if (timeout) timeout_end = After(Now(CLOCK_MONOTONIC), *timeout);
  std::optional<timespec> moment;
  bool timer_armed = false;
  if (until) {
    moment = NextMomentAfterNow(*until);
    // The timer ends the wait at once when the clock is set; the poll
    // timeout below ends it at the moment even where the timer cannot.
    if (timer_ >= 0) {
      const itimerspec at{.it_interval = {}, .it_value = *moment};
      if (timerfd_settime(timer_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &at, nullptr) ==
          0) {
        timer_armed = true;
      } else if (errno == ECANCELED) {
        return;
      }
    }
  }
  for (;;) {
    std::optional<long long> to_moment, to_timeout;
    if (moment) to_moment = MillisecondsUntil(CLOCK_REALTIME, *moment);
    if (timeout_end) to_timeout = MillisecondsUntil(CLOCK_MONOTONIC, *timeout_end);
    if ((to_moment && *to_moment <= 0) || (to_timeout && *to_timeout <= 0)) return;

    pollfd fds[3] = {{.fd = kIn, .events = POLLIN, .revents = 0},
                     {.fd = signal_pipe_[0], .events = POLLIN, .revents = 0},
                     {.fd = timer_, .events = POLLIN, .revents = 0}};
    const int ready = poll(fds, timer_armed ? 3 : 2, PollTimeout(to_moment, to_timeout));
    if (ready < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) TerminalGone();
    if ((fds[0].revents & POLLIN) != 0) return;
    if (fds[1].revents != 0) {
      HandleSignals();
      // A wait with a timeout measures silence (the rest of an escape
      // sequence, the end of a paste): ending it early would take a signal
      // for silence.
      if (!timeout_end) return;
      continue;
    }
    if (timer_armed && fds[2].revents != 0) {
      // Expired, or ECANCELED for a clock that was set: either ends the wait.
      uint64_t expirations = 0;
      [[maybe_unused]] const ssize_t ignored = read(timer_, &expirations, sizeof expirations);
      return;
    }
  }
}

void PosixTerminal::Sleep(std::chrono::milliseconds duration) {
  const timespec end = After(Now(CLOCK_MONOTONIC), duration);
  for (;;) {
    HandleSignals();
    const long long remaining = MillisecondsUntil(CLOCK_MONOTONIC, end);
    if (remaining <= 0) return;
    // Standard input is watched only for a hang-up; keys stay unread.
    pollfd fds[2] = {{.fd = kIn, .events = 0, .revents = 0},
                     {.fd = signal_pipe_[0], .events = POLLIN, .revents = 0}};
    const int ready = poll(fds, 2, PollTimeout(remaining, std::nullopt));
    if (ready > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) TerminalGone();
  }
}

void PosixTerminal::Bell() {
  HandleSignals();
  if (WindowLargeEnough()) WriteAll("\a");
}

}  // namespace console
