// The real terminal on a pseudo-terminal: the probe program opens it, and
// every way out must give the terminal back as it was; a program that cannot
// have a terminal must say so and leave it alone.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "console/keyboard_protocol.h"
#include "console/signal_relay.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace console {
namespace {

using std::chrono::seconds;

constexpr std::string_view kReady = "pty probe ready";
constexpr seconds kPatience{10};
// libfaketime as CMake found it ("...-NOTFOUND" where it did not).
constexpr std::string_view kFaketime = TAKTUHR_FAKETIME;
// What a test of the shifted clock adds to a probe that never ends.
constexpr std::string_view kFakeClockHint =
    " with libfaketime preloaded: a probe that hangs at start means the fake clock cannot "
    "work with this build (a sanitizer runtime that reads the clock while libfaketime sets "
    "itself up)";

// Environment of the probe: the test's own with these changes (an empty
// optional removes the variable).
using Environment = std::map<std::string, std::optional<std::string>>;

Environment BaseEnvironment() {
  // The sanitizer runtime, where it is built in, must leave SIGSEGV to the
  // action the probe's crash path hands it to, accept a preloaded library
  // ahead of itself, and not read the clock to pace its allocator (under
  // libfaketime, which frees memory through that allocator while it sets
  // itself up, both would wait on each other for ever).
  const char* const asan = std::getenv("ASAN_OPTIONS");
  return {{"TERM", "xterm"},
          {"LC_ALL", "C"},
          {"NO_COLOR", std::nullopt},
          {"ASAN_OPTIONS", std::string(asan ? asan : "") +
                               ":handle_segv=0:verify_asan_link_order=0"
                               ":allocator_release_to_os_interval_ms=-1"}};
}

std::vector<std::string> MakeEnvironment(const Environment& changes) {
  std::vector<std::string> out;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text = *entry;
    if (!changes.contains(std::string(text.substr(0, text.find('='))))) out.emplace_back(text);
  }
  for (const auto& [name, value] : changes) {
    if (value) out.push_back(name + "=" + *value);
  }
  return out;
}

bool SameMode(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// A new pseudo-terminal of `size` by POSIX's own calls: the master side,
// and the slave side, which becomes no one's controlling terminal here.
bool OpenPseudoTerminal(int& master, int& slave, const winsize& size) {
  master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0) return false;
  const char* name = nullptr;
  if (grantpt(master) == 0 && unlockpt(master) == 0 && (name = ptsname(master)) != nullptr) {
    slave = open(name, O_RDWR | O_NOCTTY);
    if (slave >= 0 && ioctl(slave, TIOCSWINSZ, &size) == 0) return true;
    if (slave >= 0) close(slave);
  }
  close(master);
  master = slave = -1;
  return false;
}

// In the child, after fork: runs `argv` as a job of its own process group
// in the foreground of the terminal on standard input, as a shell with job
// control does, so that Ctrl-Z really stops it. Reports the job's pid on
// `report`, and a 'T' each time the job stops, having taken the terminal
// back as a shell does; a byte on `control` continues the job in the
// foreground. Ends as the job ends. Async-signal-safe calls only.
[[noreturn]] void RunAsJob(char* const* argv, char* const* envp, int report, int control) {
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    // Started only once in the foreground, as a shell's job is.
    while (tcgetpgrp(STDIN_FILENO) != getpid()) {
      const timespec pause{0, 1'000'000};
      nanosleep(&pause, nullptr);
    }
    execve(argv[0], argv, envp);
    _exit(127);
  }
  setpgid(job, job);
  tcsetpgrp(STDIN_FILENO, job);
  // Taking the terminal back from the background.
  signal(SIGTTOU, SIG_IGN);
  [[maybe_unused]] ssize_t ignored = write(report, &job, sizeof job);
  for (;;) {
    int status = 0;
    if (waitpid(job, &status, WUNTRACED) != job) _exit(126);
    if (WIFSTOPPED(status)) {
      tcsetpgrp(STDIN_FILENO, getpgrp());
      ignored = write(report, "T", 1);
      char go = 0;
      if (read(control, &go, 1) != 1) _exit(126);
      tcsetpgrp(STDIN_FILENO, job);
      kill(-job, SIGCONT);
      continue;
    }
    if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
    signal(WTERMSIG(status), SIG_DFL);
    kill(getpid(), WTERMSIG(status));
    _exit(128 + WTERMSIG(status));
  }
}

// The probe on the slave side of a new 80 x 25 pseudo-terminal, as session
// leader with it as controlling terminal, or as a job under a session leader
// that does job control; the test holds the master side.
class ProbeOnPty {
 public:
  struct Options {
    Environment environment = BaseEnvironment();
    bool stdin_tty = true;
    bool stdout_tty = true;
    std::vector<std::string> arguments;
    // A job of its own process group that Ctrl-Z stops (see RunAsJob).
    bool as_job = false;
  };

  explicit ProbeOnPty(const Options& options) {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    if (!OpenPseudoTerminal(master_, slave_, size)) {
      ADD_FAILURE() << "pseudo-terminal: " << std::strerror(errno);
      return;
    }
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(slave_, F_SETFD, FD_CLOEXEC);
    tcgetattr(slave_, &mode_before_);
    int out_pipe[2], err_pipe[2], report_pipe[2], control_pipe[2];
    // pipe and FD_CLOEXEC rather than pipe2, which not every system has.
    for (int* ends : {out_pipe, err_pipe, report_pipe, control_pipe}) {
      if (pipe(ends) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return;
      }
      fcntl(ends[0], F_SETFD, FD_CLOEXEC);
      fcntl(ends[1], F_SETFD, FD_CLOEXEC);
    }
    // Everything the child needs is made before fork: after it only
    // async-signal-safe calls.
    std::vector<std::string> arguments{TAKTUHR_PTY_PROBE};
    arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
    std::vector<char*> argv;
    for (auto& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = MakeEnvironment(options.environment);
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    const int null_fd = open("/dev/null", O_RDONLY | O_CLOEXEC);

    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      ioctl(slave_, TIOCSCTTY, 0);
      dup2(options.stdin_tty ? slave_ : null_fd, STDIN_FILENO);
      dup2(options.stdout_tty ? slave_ : out_pipe[1], STDOUT_FILENO);
      dup2(err_pipe[1], STDERR_FILENO);
      const rlimit no_core{0, 0};
      setrlimit(RLIMIT_CORE, &no_core);
      if (options.as_job) RunAsJob(argv.data(), envp.data(), report_pipe[1], control_pipe[0]);
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    close(null_fd);
    close(out_pipe[1]);
    close(err_pipe[1]);
    close(report_pipe[1]);
    close(control_pipe[0]);
    out_pipe_ = out_pipe[0];
    err_pipe_ = err_pipe[0];
    report_ = report_pipe[0];
    control_ = control_pipe[1];
    probe_pid_ = pid_;
    if (options.as_job && read(report_, &probe_pid_, sizeof probe_pid_) != sizeof probe_pid_) {
      ADD_FAILURE() << "no pid of the job";
    }
  }

  ~ProbeOnPty() {
    if (pid_ > 0 && !status_) {
      if (probe_pid_ != pid_) kill(probe_pid_, SIGKILL);
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    for (const int fd : {master_, slave_, out_pipe_, err_pipe_, report_, control_}) {
      if (fd >= 0) close(fd);
    }
  }

  // For a probe run as a job: true once it has stopped, within `patience`.
  bool WaitForStop(std::chrono::milliseconds patience = kPatience) {
    pollfd report{report_, POLLIN, 0};
    if (poll(&report, 1, static_cast<int>(patience.count())) <= 0) return false;
    char stopped = 0;
    return read(report_, &stopped, 1) == 1 && stopped == 'T';
  }
  // Continues a stopped job in the foreground, as `fg` does.
  void Continue() { ASSERT_EQ(write(control_, "g", 1), 1); }

  // The bytes typed into the terminal that no one has read: what a shell
  // reads next. In canonical mode the line discipline counts whole lines
  // only, so the mode is made non-canonical for the count and set back.
  int PendingInput() const {
    termios mode{};
    tcgetattr(slave_, &mode);
    termios counting = mode;
    counting.c_lflag &= ~static_cast<tcflag_t>(ICANON);
    tcsetattr(slave_, TCSANOW, &counting);
    int bytes = 0;
    ioctl(slave_, FIONREAD, &bytes);
    tcsetattr(slave_, TCSANOW, &mode);
    return bytes;
  }

  void Send(std::string_view bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  void Resize(int columns, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &size);
  }

  void CloseMaster() {
    Drain(0);
    close(master_);
    master_ = -1;
  }

  // The position just after `needle` in the terminal output from `from`
  // on; nullopt if it did not come in time.
  std::optional<size_t> WaitForOutput(std::string_view needle, size_t from = 0) {
    const auto give_up = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
      const size_t at = output_.find(needle, from);
      if (at != std::string::npos) return at + needle.size();
      if (std::chrono::steady_clock::now() > give_up) return std::nullopt;
      Drain(50);
    }
  }

  // The wait status of the probe, reading its output meanwhile unless
  // `read_output` is false (a terminal that does not read); nullopt if it
  // did not end within `patience`.
  std::optional<int> WaitForExit(bool read_output = true,
                                 std::chrono::milliseconds patience = kPatience) {
    const auto give_up = std::chrono::steady_clock::now() + patience;
    while (!status_) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
      } else if (std::chrono::steady_clock::now() > give_up) {
        return std::nullopt;
      } else if (read_output) {
        Drain(20);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
    Drain(0);
    return status_;
  }

  // Bytes the probe has written that the test has not read yet.
  int Unread() const {
    int bytes = 0;
    ioctl(master_, FIONREAD, &bytes);
    return bytes;
  }

  // Reads at most `bytes` of the probe's output, without waiting.
  void ReadSome(size_t bytes) {
    pollfd in{master_, POLLIN, 0};
    if (poll(&in, 1, 0) <= 0 || (in.revents & POLLIN) == 0) return;
    std::string buffer(bytes, '\0');
    const ssize_t got = read(master_, buffer.data(), buffer.size());
    if (got > 0) output_.append(buffer.data(), static_cast<size_t>(got));
  }

  // Writes filler to the terminal, beside the probe, until the queue to the
  // master side takes no more; the filler's size.
  size_t FillOutputQueue() {
    const int fd = open(ttyname(slave_), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return 0;
    const std::string piece(256, '.');
    size_t filled = 0;
    // Full once it stays so a while: the line discipline takes its part of
    // the queue in its own time.
    for (int refused = 0; refused < 5;) {
      const ssize_t written = write(fd, piece.data(), piece.size());
      if (written > 0) {
        filled += static_cast<size_t>(written);
        refused = 0;
      } else {
        ++refused;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    close(fd);
    return filled;
  }

  // The probe's state letter in /proc (R running, S sleeping, ...).
  char State() const {
    std::ifstream stat("/proc/" + std::to_string(probe_pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t end = text.rfind(')');
    return end == std::string::npos || end + 2 >= text.size() ? '?' : text[end + 2];
  }

  // Waits until the probe sleeps with its output standing still, seen three
  // times in a row: with `read_output`, everything read and the probe waiting
  // for keys; without, the probe blocked in a write to a full terminal.
  // False if that did not come within kPatience.
  bool WaitUntilAsleep(bool read_output) {
    const auto give_up = std::chrono::steady_clock::now() + kPatience;
    int unread = -1;
    for (int same = 0; same < 3;) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      if (read_output) ReadSome(1 << 16);
      const int now = Unread();
      const bool still = now == unread && (read_output ? now == 0 : now > 0);
      same = still && State() == 'S' ? same + 1 : 0;
      unread = now;
    }
    return true;
  }

  termios ModeNow() const {
    termios mode{};
    tcgetattr(slave_, &mode);
    return mode;
  }
  const termios& mode_before() const { return mode_before_; }
  const std::string& output() const { return output_; }
  // The probe's own pid, which signals go to.
  pid_t pid() const { return probe_pid_; }

  static std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
    return text;
  }
  std::string ErrorOutput() const { return ReadAll(err_pipe_); }
  std::string StandardOutput() const { return ReadAll(out_pipe_); }

 private:
  // Reads what the master has, waiting up to `milliseconds` for the first.
  void Drain(int milliseconds) {
    if (master_ < 0) return;
    pollfd in{master_, POLLIN, 0};
    while (poll(&in, 1, milliseconds) > 0 && (in.revents & POLLIN) != 0) {
      char buffer[4096];
      const ssize_t got = read(master_, buffer, sizeof buffer);
      if (got <= 0) return;
      output_.append(buffer, static_cast<size_t>(got));
      milliseconds = 0;
    }
  }

  int master_ = -1, slave_ = -1, out_pipe_ = -1, err_pipe_ = -1, report_ = -1, control_ = -1;
  pid_t pid_ = -1;  // the child: the probe, or the session leader above its job
  pid_t probe_pid_ = -1;
  termios mode_before_{};
  std::string output_;
  std::optional<int> status_;
};

std::string Describe(int status) {
  if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return std::string("signal ") + strsignal(WTERMSIG(status));
  return "status " + std::to_string(status);
}

std::string Exited(int code) { return "exit " + std::to_string(code); }
std::string Killed(int signal) { return std::string("signal ") + strsignal(signal); }

struct WayOut {
  std::string name;
  enum { kKeys, kSignal, kCloseMaster } how;
  std::string_view keys;
  int signal;
  std::string outcome;
};

void PrintTo(const WayOut& way, std::ostream* out) { *out << way.name; }

// What the restore leaves in the output from `from` on: the modes back, the
// cursor below the screen.
void ExpectRestored(const std::string& output, size_t from) {
  const std::string after = output.substr(from);
  for (const std::string_view sequence : {"\x1b[0m", "\x1b[?25h", "\x1b[?7h", "\x1b[?2004l"}) {
    EXPECT_NE(after.find(sequence), std::string::npos) << "missing " << sequence.substr(1);
  }
  EXPECT_TRUE(after.ends_with("\x1b[25;1H\r\n") || after.ends_with("\x1b[25;1H\r\r\n"))
      << "the cursor ends below the screen";
}

class WaysOut : public testing::TestWithParam<WayOut> {};

TEST_P(WaysOut, GiveTheTerminalBack) {
  const WayOut& way = GetParam();
  ProbeOnPty probe({});
  const auto ready = probe.WaitForOutput(kReady);
  ASSERT_TRUE(ready) << probe.output();
  EXPECT_FALSE(SameMode(probe.ModeNow(), probe.mode_before())) << "raw mode while running";

  switch (way.how) {
    case WayOut::kKeys: probe.Send(way.keys); break;
    case WayOut::kSignal: kill(probe.pid(), way.signal); break;
    case WayOut::kCloseMaster: probe.CloseMaster(); break;
  }
  const auto status = probe.WaitForExit();
  ASSERT_TRUE(status) << "still running after " << kPatience.count() << " s";
  EXPECT_EQ(Describe(*status), way.outcome);
  if (way.how == WayOut::kCloseMaster) return;  // nothing left to look at

  EXPECT_TRUE(SameMode(probe.ModeNow(), probe.mode_before()));
  ExpectRestored(probe.output(), *ready);
}

// Every signal whose default action ends the process, from its number:
// each one ends the program by itself (128 + N for the shell), with the
// terminal given back.
// The ending signals sent one by one, each with its name for the test's;
// the Linux ones where the system has them.
constexpr struct {
  int signal;
  const char* name;
} kEndingSignals[] = {
    {SIGTERM, "TERM"}, {SIGHUP, "HUP"},   {SIGUSR1, "USR1"},   {SIGALRM, "ALRM"},
    {SIGPIPE, "PIPE"}, {SIGSYS, "SYS"},   {SIGTRAP, "TRAP"},   {SIGXCPU, "XCPU"},
    {SIGVTALRM, "VTALRM"}, {SIGABRT, "ABRT"},
#ifdef SIGIO
    {SIGIO, "IO"},
#endif
#ifdef SIGPWR
    {SIGPWR, "PWR"},
#endif
#ifdef SIGSTKFLT
    {SIGSTKFLT, "STKFLT"},
#endif
};

std::vector<WayOut> WaysOutBySignal() {
  std::vector<WayOut> ways = {
      {"Esc", WayOut::kKeys, "\x1b", 0, Exited(0)},
      {"CtrlC", WayOut::kKeys, "\x03", 0, Killed(SIGINT)},
      {"CtrlBackslash", WayOut::kKeys, "\x1c", 0, Killed(SIGQUIT)},
      {"Crash", WayOut::kKeys, "c", 0, Killed(SIGSEGV)},
      {"TerminalClosed", WayOut::kCloseMaster, "", 0, Killed(SIGHUP)},
  };
  for (const auto& [signal, name] : kEndingSignals) {
    ways.push_back({"Sig" + std::string(name), WayOut::kSignal, "", signal, Killed(signal)});
  }
  // Past the 31 signals every system has: Linux's real-time signals, where
  // sigaction takes the number.
  for (int signal = 32; signal <= console::HighestSignal(); ++signal) {
    struct sigaction action {};
    if (sigaction(signal, nullptr, &action) != 0) continue;
    ways.push_back({"Signal" + std::to_string(signal), WayOut::kSignal, "", signal, Killed(signal)});
  }
  return ways;
}

INSTANTIATE_TEST_SUITE_P(All, WaysOut, testing::ValuesIn(WaysOutBySignal()),
                         [](const testing::TestParamInfo<WayOut>& param) { return param.param.name; });

// A terminal that stops reading (a frozen emulator, a blocked ssh session)
// holds the program in its write; a signal must still end it at once, with
// the mode given back.
class StalledReader : public testing::TestWithParam<int> {};

TEST_P(StalledReader, SignalEndsTheProgramWithinASecond) {
  const int signal = GetParam();
  ProbeOnPty::Options options;
  options.arguments = {"--flood"};
  ProbeOnPty probe(options);
  // Blocked on output: the unread bytes stay the same and the probe sleeps.
  int unread = -1;
  const auto give_up = std::chrono::steady_clock::now() + kPatience;
  for (int same = 0; same < 5;) {
    ASSERT_LT(std::chrono::steady_clock::now(), give_up) << "the output never stalled";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const int now = probe.Unread();
    same = now > 0 && now == unread && probe.State() == 'S' ? same + 1 : 0;
    unread = now;
  }
  kill(probe.pid(), signal);
  const auto status = probe.WaitForExit(false, std::chrono::milliseconds(1000));
  ASSERT_TRUE(status) << "still running a second after " << strsignal(signal);
  EXPECT_EQ(Describe(*status), Killed(signal));
  EXPECT_TRUE(SameMode(probe.ModeNow(), probe.mode_before()));
}

INSTANTIATE_TEST_SUITE_P(All, StalledReader, testing::Values(SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& param) {
                           return param.param == SIGTERM ? "TERM" : "HUP";
                         });

// A terminal that reads slowly gets every frame whole: the same bytes as
// one that reads at once.
TEST(PosixTerminal, SlowReaderGetsEveryFrame) {
  ProbeOnPty::Options options;
  options.arguments = {"--frames", "60"};
  // Bytes may still be on their way through the pseudo-terminal when the
  // probe has ended: read on to the line end that closes the restore.
  const auto read_to_the_end = [](ProbeOnPty& probe) {
    const auto restore = probe.WaitForOutput("\x1b[25;1H");
    ASSERT_TRUE(restore);
    EXPECT_TRUE(probe.WaitForOutput("\n", *restore));
  };
  ProbeOnPty fast(options);
  auto status = fast.WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(Describe(*status), Exited(0));
  read_to_the_end(fast);

  ProbeOnPty slow(options);
  const auto give_up = std::chrono::steady_clock::now() + kPatience;
  int status_slow = 0;
  while (waitpid(slow.pid(), &status_slow, WNOHANG) == 0) {
    ASSERT_LT(std::chrono::steady_clock::now(), give_up);
    slow.ReadSome(512);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(Describe(status_slow), Exited(0));
  read_to_the_end(slow);
  ASSERT_GT(fast.output().size(), 60u * 2000) << "every frame rewrites every cell";
  EXPECT_TRUE(fast.output() == slow.output())
      << "fast " << fast.output().size() << " bytes, slow " << slow.output().size();
}

// The keyboard protocol: the query with the first output, the push where
// the terminal answers, and the pop on every way out. The replies' own
// bytes must not act as keys: the c of the attributes would crash the probe.
constexpr std::string_view kProtocolQuery = "\x1b[?u\x1b[c";
constexpr std::string_view kProtocolPush = "\x1b[>1u";
constexpr std::string_view kProtocolPop = "\x1b[<u";
constexpr std::string_view kProtocolAnswer = "\x1b[?0u\x1b[?62;22c";

size_t Count(std::string_view text, std::string_view needle) {
  size_t n = 0;
  for (size_t at = 0; (at = text.find(needle, at)) != std::string_view::npos; at += needle.size()) {
    ++n;
  }
  return n;
}

// Answers the probe's question as a terminal with the protocol does; the
// position just after the push that follows, nullopt if none came.
std::optional<size_t> AnswerProtocolQuery(ProbeOnPty& probe) {
  const auto query = probe.WaitForOutput(kProtocolQuery);
  if (!query) return std::nullopt;
  probe.Send(kProtocolAnswer);
  return probe.WaitForOutput(kProtocolPush, *query);
}

class KeyboardProtocolWaysOut : public testing::TestWithParam<WayOut> {};

TEST_P(KeyboardProtocolWaysOut, PopTheFlag) {
  const WayOut& way = GetParam();
  ProbeOnPty probe({});
  const auto query = probe.WaitForOutput(kProtocolQuery);
  ASSERT_TRUE(query) << probe.output();
  probe.Send(kProtocolAnswer);
  const auto pushed = probe.WaitForOutput(std::string(kProtocolPush) + "\x1b[?u", *query);
  ASSERT_TRUE(pushed) << probe.output().substr(*query);
  probe.Send("\x1b[?1u");

  if (way.how == WayOut::kSignal) {
    kill(probe.pid(), way.signal);
  } else {
    probe.Send(way.keys);
  }
  const auto status = probe.WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(Describe(*status), way.outcome);
  EXPECT_TRUE(SameMode(probe.ModeNow(), probe.mode_before()));
  const std::string after = probe.output().substr(*pushed);
  EXPECT_EQ(Count(after, kProtocolPop), 1u) << testing::PrintToString(after);
  ExpectRestored(probe.output(), *pushed);
}

INSTANTIATE_TEST_SUITE_P(
    All, KeyboardProtocolWaysOut,
    testing::Values(WayOut{"EscReport", WayOut::kKeys, "\x1b[27u", 0, Exited(0)},
                    WayOut{"PlainEscape", WayOut::kKeys, "\x1b", 0, Exited(0)},
                    WayOut{"CtrlCReport", WayOut::kKeys, "\x1b[99;5u", 0, Killed(SIGINT)},
                    WayOut{"CtrlBackslashReport", WayOut::kKeys, "\x1b[92;5u", 0, Killed(SIGQUIT)},
                    WayOut{"Sigterm", WayOut::kSignal, "", SIGTERM, Killed(SIGTERM)},
                    WayOut{"Crash", WayOut::kKeys, "c", 0, Killed(SIGSEGV)}),
    [](const testing::TestParamInfo<WayOut>& param) { return param.param.name; });

// Ctrl-Z as a key report stops the program as the key does: the flag is
// popped before and pushed again after.
TEST(PosixTerminal, KeyboardProtocolIsPoppedAroundAStop) {
  ProbeOnPty probe({});
  const auto pushed = AnswerProtocolQuery(probe);
  ASSERT_TRUE(pushed);
  probe.Send("\x1b[?1u\x1b[122;5u");
  const auto popped = probe.WaitForOutput(kProtocolPop, *pushed);
  ASSERT_TRUE(popped);
  const auto restored = probe.WaitForOutput("\x1b[?25h", *popped);
  ASSERT_TRUE(restored) << "the terminal given back for the stop";
  const auto pushed_again = probe.WaitForOutput(kProtocolPush, *restored);
  ASSERT_TRUE(pushed_again);
  const auto repainted = probe.WaitForOutput(kReady, *pushed_again);
  ASSERT_TRUE(repainted) << "screen repainted";
  // The SIGCONT that follows a stop: raw mode again, but no second push,
  // which one pop would not take back.
  kill(probe.pid(), SIGCONT);
  EXPECT_TRUE(probe.WaitForOutput(kReady, *repainted)) << "repainted on SIGCONT";
  probe.Send("\x1b[27u");
  const auto status = probe.WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(Describe(*status), Exited(0));
  const std::string after = probe.output().substr(*pushed_again);
  EXPECT_EQ(Count(after, kProtocolPush), 0u);
  EXPECT_EQ(Count(after, kProtocolPop), 1u);
}

// A SIGCONT that comes while the repaint after a stop still waits for a
// slow terminal is acted on all the same: the program does not sit in its
// next wait with the signal taken from the pipe and left undone.
TEST(PosixTerminal, SignalDuringTheRepaintAfterAStopIsNotLost) {
  ProbeOnPty probe({});
  const auto pushed = AnswerProtocolQuery(probe);
  ASSERT_TRUE(pushed);
  probe.Send("\x1b[?1u");
  ASSERT_TRUE(probe.WaitForOutput("\x1b[?u", *pushed));
  ASSERT_TRUE(probe.WaitUntilAsleep(true)) << "the screen was never all written";
  const size_t before_fill = probe.output().size();
  // The terminal's queue filled up to the brim, as a slow link leaves it.
  const size_t filled = probe.FillOutputQueue();
  ASSERT_GT(filled, 0u);
  probe.Send("\x1b[122;5u");
  // Room for the restore and the push again, but not for the whole frame
  // (about 2 KiB): the repaint waits for the terminal when SIGCONT comes.
  const size_t room = 1024;
  const auto give_up = std::chrono::steady_clock::now() + kPatience;
  while (probe.output().size() < before_fill + room) {
    ASSERT_LT(std::chrono::steady_clock::now(), give_up);
    probe.ReadSome(before_fill + room - probe.output().size());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  kill(probe.pid(), SIGCONT);
  const auto pushed_again = probe.WaitForOutput(kProtocolPush, before_fill);
  ASSERT_TRUE(pushed_again);
  const auto repainted = probe.WaitForOutput(kReady, *pushed_again);
  ASSERT_TRUE(repainted);
  EXPECT_TRUE(probe.WaitForOutput(kReady, *repainted)) << "repainted on SIGCONT";
  probe.Send("\x1b[27u");
  const auto status = probe.WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(Describe(*status), Exited(0));
}

// A terminal without the protocol: start-up does not wait for an answer
// that never comes, nothing is pushed or popped, a reply that comes late
// changes nothing, and Esc still ends the program by the timer.
TEST(PosixTerminal, KeyboardProtocolNotAnswered) {
  for (const std::string_view answer : {std::string_view(), std::string_view("\x1b[?62;22c")}) {
    SCOPED_TRACE(testing::PrintToString(std::string(answer)));
    ProbeOnPty probe({});
    const auto query = probe.WaitForOutput(kProtocolQuery);
    ASSERT_TRUE(query);
    // Nothing sent yet: the screen comes all the same.
    ASSERT_TRUE(probe.WaitForOutput(kReady, *query));
    if (!answer.empty()) {
      probe.Send(answer);
      probe.Send("\x1b[?1u");  // late: the attributes came first
    }
    probe.Send("\x1b");
    const auto status = probe.WaitForExit();
    ASSERT_TRUE(status);
    EXPECT_EQ(Describe(*status), Exited(0));
    EXPECT_EQ(Count(probe.output(), kProtocolPush), 0u);
    EXPECT_EQ(Count(probe.output(), kProtocolPop), 0u);
    EXPECT_TRUE(SameMode(probe.ModeNow(), probe.mode_before()));
  }
}

TEST(PosixTerminal, CtrlZGivesTheTerminalBackAndComesBackWhole) {
  ProbeOnPty probe({});
  const auto ready = probe.WaitForOutput(kReady);
  ASSERT_TRUE(ready);
  probe.Send("\x1a");
  // Restored, then (stopped, or, as here outside any job control, not
  // stopped) raw again and the screen repainted.
  const auto restored = probe.WaitForOutput("\x1b[?25h", *ready);
  ASSERT_TRUE(restored) << probe.output().substr(*ready);
  const auto raw_again = probe.WaitForOutput("\x1b[?2004h", *restored);
  ASSERT_TRUE(raw_again);
  EXPECT_TRUE(probe.WaitForOutput(kReady, *raw_again)) << "screen repainted";
  EXPECT_FALSE(SameMode(probe.ModeNow(), probe.mode_before()));

  probe.Send("\x1b");
  const auto status = probe.WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(Describe(*status), Exited(0));
  EXPECT_TRUE(SameMode(probe.ModeNow(), probe.mode_before()));
}

TEST(PosixTerminal, SmallWindowShowsTheSizesUntilItIsLargeEnough) {
  ProbeOnPty probe({});
  auto at = probe.WaitForOutput(kReady);
  ASSERT_TRUE(at);
  probe.Resize(70, 20);
  at = probe.WaitForOutput("Fenster zu klein: 80 x 25 noetig, jetzt 70 x 20.", *at);
  ASSERT_TRUE(at) << probe.output();
  // Keys are still read while the notice stands; the screen stays away.
  probe.Send("x");
  probe.Resize(79, 30);
  at = probe.WaitForOutput("jetzt 79 x 30.", *at);
  ASSERT_TRUE(at);
  EXPECT_EQ(probe.output().find(kReady, *at), std::string::npos);

  probe.Resize(80, 25);
  at = probe.WaitForOutput(kReady, *at);
  ASSERT_TRUE(at) << "repainted once large enough";
  // The key typed under the notice is counted in the repaint, or, when the
  // probe reads it only after the repaint, in the one-cell update that follows.
  const size_t repaint = *at - kReady.size();
  ASSERT_TRUE(probe.WaitForOutput("\n<", repaint)) << "the repaint reaches the last row";
  EXPECT_TRUE(probe.output().find("keys: 1", repaint) != std::string::npos ||
              probe.WaitForOutput("\x1b[2;7H\x1b[1;93m1", repaint))
      << probe.output().substr(repaint);
  probe.Resize(120, 40);
  EXPECT_TRUE(probe.WaitForOutput(kReady, *at)) << "repainted after growing";

  probe.Send("\x1b");
  const auto status = probe.WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(Describe(*status), Exited(0));
}

struct Refusal {
  const char* name;
  bool stdin_tty, stdout_tty;
  std::optional<std::string> term;
  std::string_view reason;  // a word of the German line
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class Refusals : public testing::TestWithParam<Refusal> {};

TEST_P(Refusals, SayWhyAndLeaveTheTerminalAlone) {
  const Refusal& refusal = GetParam();
  ProbeOnPty::Options options;
  options.stdin_tty = refusal.stdin_tty;
  options.stdout_tty = refusal.stdout_tty;
  options.environment["TERM"] = refusal.term;
  ProbeOnPty probe(options);
  const auto status = probe.WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(Describe(*status), Exited(1));

  const std::string errors = probe.ErrorOutput();
  EXPECT_TRUE(errors.starts_with("taktuhr: ")) << errors;
  EXPECT_NE(errors.find(refusal.reason), std::string::npos) << errors;
  EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
  EXPECT_EQ(probe.output(), "") << "nothing on the terminal";
  EXPECT_EQ(probe.StandardOutput(), "");
  EXPECT_TRUE(SameMode(probe.ModeNow(), probe.mode_before()));
}

INSTANTIATE_TEST_SUITE_P(
    All, Refusals,
    testing::Values(Refusal{"StdoutNotATerminal", true, false, "xterm", "Standardausgabe"},
                    Refusal{"StdinNotATerminal", false, true, "xterm", "Standardeingabe"},
                    Refusal{"TermUnset", true, true, std::nullopt, "TERM"},
                    Refusal{"TermDumb", true, true, "dumb", "dumb"}),
    [](const testing::TestParamInfo<Refusal>& param) { return param.param.name; });

// A file of this test process alone in the temporary directory, removed
// before and after use.
struct TempFile {
  explicit TempFile(std::string_view name)
      : path(testing::TempDir() + "taktuhr_" + std::to_string(getpid()) + "_" +
             std::string(name)) {
    std::remove(path.c_str());
  }
  ~TempFile() { std::remove(path.c_str()); }
  const std::string path;
};

struct LoggedWait {
  std::string moment;
  double began = 0, ended = 0;  // local wall time in seconds
};

std::vector<LoggedWait> ReadWaitLog(const std::string& path) {
  std::vector<LoggedWait> waits;
  std::ifstream log(path);
  LoggedWait wait;
  while (log >> wait.moment >> wait.began >> wait.ended) waits.push_back(wait);
  return waits;
}

// The clock the program sees may be shifted (libfaketime, as in the
// end-to-end runs): a wait for the next second or minute must still end only
// once that moment of the shifted clock has come, and must end at all.
TEST(PosixTerminal, WaitsEndAtTheMomentOfAShiftedClock) {
  if (kFaketime.empty() || kFaketime.ends_with("-NOTFOUND")) {
    GTEST_SKIP() << "needs the Debian package faketime";
  }
  ASSERT_EQ(access(std::string(kFaketime).c_str(), R_OK), 0) << kFaketime;
  const TempFile log_file("waits.log");
  const std::string& log = log_file.path;
  ProbeOnPty::Options options;
  options.environment["LD_PRELOAD"] = std::string(kFaketime);
  options.environment["FAKETIME_DONT_FAKE_MONOTONIC"] = "1";
  options.environment["TZ"] = "Europe/Berlin";
  // An offset of a fraction of a second, and a start just before a minute.
  const struct {
    const char* faketime;
    std::vector<std::string> moments;
  } cases[] = {{"-123456.5", {"second", "second", "second"}},
               {"@2024-03-08 08:59:57", {"second", "minute"}}};
  for (const auto& [faketime, moments] : cases) {
    SCOPED_TRACE(faketime);
    options.environment["FAKETIME"] = faketime;
    options.arguments = {"--waits", log};
    options.arguments.insert(options.arguments.end(), moments.begin(), moments.end());
    ProbeOnPty probe(options);
    const auto status = probe.WaitForExit();
    ASSERT_TRUE(status) << "the waits did not end" << kFakeClockHint;
    EXPECT_EQ(Describe(*status), Exited(0));
    const std::vector<LoggedWait> waits = ReadWaitLog(log);
    ASSERT_EQ(waits.size(), moments.size());
    for (const LoggedWait& wait : waits) {
      SCOPED_TRACE(wait.moment + " from " + std::to_string(wait.began));
      const int unit = wait.moment == "minute" ? 60 : 1;
      EXPECT_GT(static_cast<long>(wait.ended) / unit, static_cast<long>(wait.began) / unit)
          << "ended at " << wait.ended << ", before the moment";
    }
  }
}

// A clock set back an hour during a wait for the next minute: the wait
// notices it at its next wake-up, by the timer where the system has one and
// else by the system clock that moved apart from the monotonic one, and
// ends instead of sleeping on towards a minute an hour away.
TEST(PosixTerminal, AWaitForTheMinuteEndsWhenTheClockIsSetBack) {
  if (kFaketime.empty() || kFaketime.ends_with("-NOTFOUND")) {
    GTEST_SKIP() << "needs the Debian package faketime";
  }
  const TempFile log_file("set_back.log");
  const TempFile stamp("set_back.stamp");
  const auto set_clock = [&stamp](const char* moment) {
    std::ofstream(stamp.path) << moment << '\n';
  };
  set_clock("@2024-03-08 08:59:57");
  ProbeOnPty::Options options;
  options.environment["LD_PRELOAD"] = std::string(kFaketime);
  options.environment["FAKETIME_TIMESTAMP_FILE"] = stamp.path;
  options.environment["FAKETIME_NO_CACHE"] = "1";
  options.environment["FAKETIME_DONT_FAKE_MONOTONIC"] = "1";
  options.environment["TZ"] = "UTC0";
  options.arguments = {"--waits", log_file.path, "minute"};
  ProbeOnPty probe(options);
  ASSERT_TRUE(probe.WaitForOutput(kReady)) << "the probe did not start" << kFakeClockHint;
  // The clock goes back once the wait has begun: the probe asleep in it.
  ASSERT_TRUE(probe.WaitUntilAsleep(true)) << "the wait never began";
  set_clock("@2024-03-08 07:59:57");

  const auto status = probe.WaitForExit(true, std::chrono::milliseconds(8000));
  ASSERT_TRUE(status) << "the wait slept on past the clock set back";
  EXPECT_EQ(Describe(*status), Exited(0));
  const std::vector<LoggedWait> waits = ReadWaitLog(log_file.path);
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_LT(waits[0].ended, waits[0].began - 3000) << "the clock was not set back";
}

// A wait with a timeout is how the console hears silence (a lone Escape is
// the Esc key, a paste without its end marker is over): a resize meanwhile is
// dealt with, and the wait still runs its full time.
TEST(PosixTerminal, WaitWithATimeoutRunsItsFullTimeThroughAResize) {
  const TempFile log_file("timeout.log");
  ProbeOnPty::Options options;
  options.arguments = {"--waits", log_file.path, "timeout"};
  ProbeOnPty probe(options);
  const auto ready = probe.WaitForOutput(kReady);
  ASSERT_TRUE(ready);
  // The first resize may come before the wait has begun; once it has been
  // repainted, the probe is inside the wait for the second.
  probe.Resize(100, 30);
  EXPECT_TRUE(probe.WaitForOutput(kReady, *ready)) << "repainted";
  probe.Resize(90, 28);
  const auto status = probe.WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(Describe(*status), Exited(0));
  const std::vector<LoggedWait> waits = ReadWaitLog(log_file.path);
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_GE(waits[0].ended - waits[0].began, 1.5) << "the wait of 2 s ended early";
}


// The answers to the program's questions: the keyboard protocol's flags and
// the device attributes, as kitty gives them.
constexpr std::string_view kKittyAnswer = "\x1b[?0u\x1b[?62;22c";

// The keys the probe read, from its --keys log, as KeyText.
std::vector<std::string> ReadKeyLog(const std::string& path) {
  std::vector<std::string> keys;
  std::ifstream log(path);
  std::string key;
  while (log >> key) keys.push_back(key);
  return keys;
}

// The key log once it holds `count` keys; what it holds when the patience
// runs out otherwise.
std::vector<std::string> WaitForKeys(const std::string& path, size_t count) {
  const auto give_up = std::chrono::steady_clock::now() + kPatience;
  std::vector<std::string> keys = ReadKeyLog(path);
  while (keys.size() < count && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    keys = ReadKeyLog(path);
  }
  return keys;
}

struct OwedWayOut {
  const char* name;
  enum { kKey, kSignal } how;
  std::string_view key;
  int signal;
  bool answer_late;  // the answer comes after the way out began
  std::string outcome;
};

void PrintTo(const OwedWayOut& way, std::ostream* out) { *out << way.name; }

class OwedAnswers : public testing::TestWithParam<OwedWayOut> {};

// Ended during its pause (the title banner's), before it has read a byte,
// the program still reads the answers to its questions, even one that comes
// late: none is left in the terminal for the shell to take as typed text.
TEST_P(OwedAnswers, NeverReachTheShell) {
  const OwedWayOut& way = GetParam();
  ProbeOnPty::Options options;
  options.arguments = {"--pause", "5000"};
  ProbeOnPty probe(options);
  const auto ready = probe.WaitForOutput(kReady);
  ASSERT_TRUE(ready);
  if (!way.answer_late) probe.Send(kKittyAnswer);
  if (way.how == OwedWayOut::kKey) {
    probe.Send(way.key);
  } else {
    kill(probe.pid(), way.signal);
  }
  if (way.answer_late) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    probe.Send(kKittyAnswer);
  }
  const auto status = probe.WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(Describe(*status), way.outcome);
  EXPECT_EQ(probe.PendingInput(), 0) << "left in the terminal's input";
  EXPECT_TRUE(SameMode(probe.ModeNow(), probe.mode_before()));
  ExpectRestored(probe.output(), *ready);
  EXPECT_EQ(Count(probe.output(), kProtocolPush), 0u) << "pushed on the way out";
}

INSTANTIATE_TEST_SUITE_P(
    All, OwedAnswers,
    testing::Values(
        OwedWayOut{"CtrlC", OwedWayOut::kKey, "\x03", 0, false, Killed(SIGINT)},
        OwedWayOut{"CtrlCAnswerLate", OwedWayOut::kKey, "\x03", 0, true, Killed(SIGINT)},
        OwedWayOut{"CtrlBackslash", OwedWayOut::kKey, "\x1c", 0, false, Killed(SIGQUIT)},
        OwedWayOut{"Sigterm", OwedWayOut::kSignal, "", SIGTERM, false, Killed(SIGTERM)},
        OwedWayOut{"SigtermAnswerLate", OwedWayOut::kSignal, "", SIGTERM, true,
                   Killed(SIGTERM)},
        OwedWayOut{"Sighup", OwedWayOut::kSignal, "", SIGHUP, false, Killed(SIGHUP)}),
    [](const testing::TestParamInfo<OwedWayOut>& param) { return param.param.name; });

// Ctrl-Z during the pause: the answers are read before the terminal is given
// back for the stop, so that the shell that takes over reads none of them;
// a key typed before the stop counts once the program runs again, and the
// flags read before it lead to the push after it.
TEST(PosixTerminal, AStopReadsTheOwedAnswersFirstAndKeepsTheKeys) {
  const TempFile key_log("stop_keys.log");
  ProbeOnPty::Options options;
  options.as_job = true;
  options.arguments = {"--pause", "1500", "--keys", key_log.path};
  ProbeOnPty probe(options);
  const auto ready = probe.WaitForOutput(kReady);
  ASSERT_TRUE(ready) << probe.output();
  probe.Send("x" + std::string(kKittyAnswer));
  probe.Send("\x1a");
  ASSERT_TRUE(probe.WaitForStop()) << "not stopped";
  EXPECT_EQ(probe.State(), 'T');
  EXPECT_EQ(probe.PendingInput(), 0) << "left in the terminal's input for the shell";
  EXPECT_TRUE(SameMode(probe.ModeNow(), probe.mode_before())) << "the mode given back";
  ASSERT_TRUE(probe.WaitForOutput("\x1b[?25h", *ready)) << "the terminal given back";
  EXPECT_EQ(Count(probe.output(), kProtocolPush), 0u) << "pushed before the stop";

  probe.Continue();
  const auto pushed = probe.WaitForOutput(kProtocolPush, *ready);
  ASSERT_TRUE(pushed) << "no push after the stop";
  EXPECT_EQ(WaitForKeys(key_log.path, 1), std::vector<std::string>{"x"});
  probe.Send("\x1b[?1u\x1b[?62;22c\x1b[27u");
  const auto status = probe.WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(Describe(*status), Exited(0));
  EXPECT_EQ(Count(probe.output().substr(*pushed), kProtocolPop), 1u);
  EXPECT_TRUE(SameMode(probe.ModeNow(), probe.mode_before()));
}

// kitty and foot answer both questions and a typed Esc in one read; the
// push's confirmation follows the Esc within milliseconds. The Esc was
// typed before the push and is the Esc key, however the confirmation comes
// close behind it: here within the second that ESCDELAY lets the Escape
// wait for the rest of a sequence.
TEST(PosixTerminal, AnEscTypedBeforeThePushEndsTheProgram) {
  ProbeOnPty::Options options;
  options.environment["ESCDELAY"] = "1000";
  options.arguments = {"--pause", "500"};
  ProbeOnPty probe(options);
  const auto query = probe.WaitForOutput(kProtocolQuery);
  ASSERT_TRUE(query);
  probe.Send(std::string(kKittyAnswer) + "\x1b");
  const auto pushed = probe.WaitForOutput(KeyboardProtocol::kPushAndAsk, *query);
  ASSERT_TRUE(pushed);
  probe.Send("\x1b[?1u\x1b[?62;22c");
  const auto status = probe.WaitForExit();
  ASSERT_TRUE(status) << "the Esc was lost";
  EXPECT_EQ(Describe(*status), Exited(0));
  EXPECT_EQ(Count(probe.output().substr(*pushed), kProtocolPop), 1u);
  EXPECT_TRUE(SameMode(probe.ModeNow(), probe.mode_before()));
}

// Ctrl and Alt with a letter, and Ctrl+Enter, are keys whether the terminal
// sends them as bytes or reports them by the keyboard protocol, and the same
// keys either way.
TEST(PosixTerminal, ModifiedKeysAreKeysInBothDecodings) {
  struct Typed {
    std::string_view bytes;
    std::string key;
  };
  const struct {
    const char* name;
    bool protocol;
    std::vector<Typed> typed;
  } cases[] = {
      {"bytes", false,
       {{"\x01", "#1"}, {"\x1bx", "Alt+x"}, {"\r", "#13"}, {"\xc3\xb8", "Other"},
        {"\x17", "#23"}}},
      {"key reports", true,
       {{"\x1b[97;5u", "#1"}, {"\x1b[120;3u", "Alt+x"}, {"\x1b[13;5u", "#13"},
        {"\x1b[97;6u", "#1"}, {"\x1b[57376u", "Other"}, {"\x1b[120;2u", "X"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFile key_log("modified_keys.log");
    ProbeOnPty::Options options;
    options.arguments = {"--keys", key_log.path};
    ProbeOnPty probe(options);
    if (c.protocol) {
      const auto pushed = AnswerProtocolQuery(probe);
      ASSERT_TRUE(pushed);
      probe.Send("\x1b[?1u\x1b[?62;22c");
    } else {
      const auto query = probe.WaitForOutput(kProtocolQuery);
      ASSERT_TRUE(query);
      probe.Send("\x1b[?62;22c");
    }
    std::vector<std::string> expected;
    for (const Typed& typed : c.typed) {
      probe.Send(typed.bytes);
      expected.push_back(typed.key);
      EXPECT_EQ(WaitForKeys(key_log.path, expected.size()), expected)
          << testing::PrintToString(std::string(typed.bytes));
    }
    probe.Send(c.protocol ? "\x1b[27u" : "\x1b");
    const auto status = probe.WaitForExit();
    ASSERT_TRUE(status);
    EXPECT_EQ(Describe(*status), Exited(0));
  }
}

// Over a slow link an arrow key may come in two pieces far more than 40 ms
// apart; with ESCDELAY long enough it is still the arrow key, and a lone
// Escape is Esc only after that long. The second is five times the gap, room
// enough for a loaded machine.
TEST(PosixTerminal, EscDelayHoldsAnEscapeForTheRestOfItsSequence) {
  const TempFile key_log("escdelay_keys.log");
  ProbeOnPty::Options options;
  options.environment["ESCDELAY"] = "1000";
  options.arguments = {"--keys", key_log.path};
  ProbeOnPty probe(options);
  ASSERT_TRUE(probe.WaitForOutput(kReady));
  probe.Send("\x1b");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  probe.Send("[A");
  EXPECT_EQ(WaitForKeys(key_log.path, 1), std::vector<std::string>{"Up"});
  const auto sent = std::chrono::steady_clock::now();
  probe.Send("\x1b");
  const auto status = probe.WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(Describe(*status), Exited(0));
  EXPECT_GE(std::chrono::steady_clock::now() - sent, std::chrono::milliseconds(1000));
  EXPECT_EQ(ReadKeyLog(key_log.path), (std::vector<std::string>{"Up", "Escape"}));
}

}  // namespace
}  // namespace console
