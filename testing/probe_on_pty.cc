// The probe on a pseudo-terminal: the child's set-up after fork, the job
// control of a shell, and the test's waits on the master side.
#include "testing/probe_on_pty.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

extern char** environ;

namespace test_support {
namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> MakeEnvironment(const ProbeEnvironment& changes) {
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

// Milliseconds left until `give_up`, for poll: 0 once it has come.
int MillisecondsLeft(Clock::time_point give_up) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(give_up - Clock::now());
  return static_cast<int>(std::max<long long>(left.count(), 0));
}

// In the child, after fork: runs `argv` as a job of its own process group
// in the foreground of the terminal on standard input, as a shell with job
// control does, so that Ctrl-Z really stops it. Reports the job's pid on
// `report`, and a 'T' each time the job stops, having taken the terminal
// back as a shell does; a byte on `control` continues the job in the
// foreground. Ends as the job ends. Async-signal-safe calls only.
[[noreturn]] void RunAsJob(char* const* argv, char* const* envp, int report, int control) {
  // The job starts once it is in the foreground, as a shell's job does:
  // told so by a byte on this pipe.
  int foreground[2];
  if (pipe(foreground) != 0) _exit(126);
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    close(foreground[1]);
    char go = 0;
    if (read(foreground[0], &go, 1) != 1) _exit(126);
    close(foreground[0]);
    execve(argv[0], argv, envp);
    _exit(127);
  }
  setpgid(job, job);
  tcsetpgrp(STDIN_FILENO, job);
  close(foreground[0]);
  [[maybe_unused]] ssize_t ignored = write(foreground[1], "g", 1);
  close(foreground[1]);
  // Taking the terminal back from the background.
  signal(SIGTTOU, SIG_IGN);
  ignored = write(report, &job, sizeof job);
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

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
  return text;
}

}  // namespace

ProbeEnvironment BaseProbeEnvironment() {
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

bool SameMode(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

ProbeOnPty::ProbeOnPty(const Options& options) {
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
  int out_pipe[2], err_pipe[2], report_pipe[2], control_pipe[2], exit_pipe[2];
  // pipe and FD_CLOEXEC rather than pipe2, which not every system has.
  for (int* ends : {out_pipe, err_pipe, report_pipe, control_pipe, exit_pipe}) {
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
    // Kept across exec, by the probe and by the session leader above a
    // job: closed when the last of them ends.
    fcntl(exit_pipe[1], F_SETFD, 0);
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
  close(exit_pipe[1]);
  out_pipe_ = out_pipe[0];
  err_pipe_ = err_pipe[0];
  report_ = report_pipe[0];
  control_ = control_pipe[1];
  exit_watch_ = exit_pipe[0];
  probe_pid_ = pid_;
  if (options.as_job && read(report_, &probe_pid_, sizeof probe_pid_) != sizeof probe_pid_) {
    ADD_FAILURE() << "no pid of the job";
  }
}

ProbeOnPty::~ProbeOnPty() {
  if (pid_ > 0 && !status_) {
    if (probe_pid_ != pid_) kill(probe_pid_, SIGKILL);
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  for (const int fd : {master_, slave_, out_pipe_, err_pipe_, report_, control_, exit_watch_}) {
    if (fd >= 0) close(fd);
  }
}

bool ProbeOnPty::WaitForStop(std::chrono::milliseconds patience) {
  pollfd report{report_, POLLIN, 0};
  if (poll(&report, 1, static_cast<int>(patience.count())) <= 0) return false;
  char stopped = 0;
  return read(report_, &stopped, 1) == 1 && stopped == 'T';
}

void ProbeOnPty::Continue() { ASSERT_EQ(write(control_, "g", 1), 1); }

int ProbeOnPty::PendingInput() const {
  // In canonical mode the line discipline counts whole lines only, so the
  // mode is made non-canonical for the count and set back.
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

void ProbeOnPty::Send(std::string_view bytes) {
  ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

void ProbeOnPty::Resize(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  ioctl(master_, TIOCSWINSZ, &size);
}

void ProbeOnPty::CloseMaster() {
  Drain(0);
  close(master_);
  master_ = -1;
}

std::optional<size_t> ProbeOnPty::WaitForOutput(std::string_view needle, size_t from) {
  const auto give_up = Clock::now() + kProbePatience;
  for (;;) {
    const size_t at = output_.find(needle, from);
    if (at != std::string::npos) return at + needle.size();
    if (Clock::now() > give_up) return std::nullopt;
    Drain(50);
  }
}

std::optional<int> ProbeOnPty::WaitForExit(bool read_output, std::chrono::milliseconds patience) {
  const auto give_up = Clock::now() + patience;
  while (!status_) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      status_ = status;
      break;
    }
    if (Clock::now() > give_up) return std::nullopt;
    // Wakes at the child's end, or at output to read.
    pollfd fds[2] = {{exit_watch_, POLLIN, 0}, {read_output ? master_ : -1, POLLIN, 0}};
    if (poll(fds, 2, MillisecondsLeft(give_up)) < 0 && errno != EINTR) return std::nullopt;
    if ((fds[1].revents & POLLIN) != 0) Drain(0);
    // Every holder of the pipe has closed it: the child is ending, and its
    // status comes the moment it has.
    if ((fds[0].revents & (POLLIN | POLLHUP)) != 0 && waitpid(pid_, &status, 0) == pid_) {
      status_ = status;
    }
  }
  Drain(0);
  return status_;
}

int ProbeOnPty::Unread() const {
  int bytes = 0;
  ioctl(master_, FIONREAD, &bytes);
  return bytes;
}

void ProbeOnPty::ReadSome(size_t bytes, std::chrono::milliseconds wait) {
  pollfd in{master_, POLLIN, 0};
  if (poll(&in, 1, static_cast<int>(wait.count())) <= 0 || (in.revents & POLLIN) == 0) return;
  std::string buffer(bytes, '\0');
  const ssize_t got = read(master_, buffer.data(), buffer.size());
  if (got > 0) output_.append(buffer.data(), static_cast<size_t>(got));
}

size_t ProbeOnPty::FillOutputQueue() {
  const int fd = open(ttyname(slave_), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return 0;
  const std::string piece(256, '.');
  size_t filled = 0;
  // Full once it stays so a while: the line discipline moves its part of
  // the queue on in its own time, and poll says when there is room again.
  for (int refused = 0; refused < 5;) {
    const ssize_t written = write(fd, piece.data(), piece.size());
    if (written > 0) {
      filled += static_cast<size_t>(written);
      refused = 0;
      continue;
    }
    ++refused;
    pollfd out{fd, POLLOUT, 0};
    poll(&out, 1, 10);
  }
  close(fd);
  return filled;
}

char ProbeOnPty::State() const {
  std::ifstream stat("/proc/" + std::to_string(probe_pid_) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t end = text.rfind(')');
  return end == std::string::npos || end + 2 >= text.size() ? '?' : text[end + 2];
}

bool ProbeOnPty::WaitUntilAsleep(bool read_output) {
  const auto give_up = Clock::now() + kProbePatience;
  int unread = -1;
  size_t read_before = output_.size();
  for (int same = 0; same < 3;) {
    if (Clock::now() > give_up) return false;
    // A look every 5 ms; output that comes meanwhile is read at once and
    // shows the probe awake.
    if (read_output) {
      Drain(5);
    } else {
      pollfd end{exit_watch_, POLLIN, 0};
      poll(&end, 1, 5);
    }
    const int now = Unread();
    const bool still = read_output ? now == 0 && output_.size() == read_before
                                   : now > 0 && now == unread;
    same = still && State() == 'S' ? same + 1 : 0;
    unread = now;
    read_before = output_.size();
  }
  return true;
}

uint64_t ProbeOnPty::BlockedSignals() const {
  std::ifstream status("/proc/" + std::to_string(probe_pid_) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("SigBlk:")) return std::strtoull(line.c_str() + 7, nullptr, 16);
  }
  return 0;
}

uint64_t ProbeOnPty::BytesWritten() const {
  std::ifstream io("/proc/" + std::to_string(probe_pid_) + "/io");
  for (std::string line; std::getline(io, line);) {
    if (line.starts_with("wchar:")) return std::strtoull(line.c_str() + 6, nullptr, 10);
  }
  return 0;
}

bool ProbeOnPty::WaitUntilWritten(uint64_t bytes) {
  const auto give_up = Clock::now() + kProbePatience;
  while (BytesWritten() < bytes) {
    if (Clock::now() > give_up) return false;
    pollfd end{exit_watch_, POLLIN, 0};
    if (poll(&end, 1, 1) > 0) return false;
  }
  return true;
}

bool ProbeOnPty::WaitUntilBlocking(int signal) {
  const auto give_up = Clock::now() + kProbePatience;
  const uint64_t bit = uint64_t{1} << (signal - 1);
  while ((BlockedSignals() & bit) == 0) {
    if (Clock::now() > give_up) return false;
    pollfd end{exit_watch_, POLLIN, 0};
    // Gone already: it will not block anything any more.
    if (poll(&end, 1, 1) > 0) return false;
  }
  return true;
}

termios ProbeOnPty::ModeNow() const {
  termios mode{};
  tcgetattr(slave_, &mode);
  return mode;
}

std::string ProbeOnPty::ErrorOutput() const { return ReadAll(err_pipe_); }
std::string ProbeOnPty::StandardOutput() const { return ReadAll(out_pipe_); }

void ProbeOnPty::Drain(int milliseconds) {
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

}  // namespace test_support
