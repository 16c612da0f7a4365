// The pty probe (pty_probe.cc) on a pseudo-terminal of its own, for the
// tests of the real terminal. The test holds the master side, as a terminal
// emulator does: it types, resizes, signals, and waits for what the probe
// shows, for the probe asleep in a given state, for its stop or its end.
// Every wait ends at the event it waits for, or fails after kProbePatience.
//
//   test_support::ProbeOnPty probe({});
//   ASSERT_TRUE(probe.WaitForOutput(test_support::kProbeReady));
//   probe.Send("\x1b");
//   const auto status = probe.WaitForExit();
//
// The probe runs as session leader with the pseudo-terminal as its
// controlling terminal, or as a job under a session leader that does job
// control, so that Ctrl-Z really stops it. Linux's /proc tells its state.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// How long a wait for what must come waits before the test fails.
inline constexpr std::chrono::seconds kProbePatience{10};
// The probe's line at the end of each screen it shows.
inline constexpr std::string_view kProbeReady = "pty probe ready";

// The probe's environment: the test's own with these changes (an empty
// optional removes the variable).
using ProbeEnvironment = std::map<std::string, std::optional<std::string>>;

// TERM=xterm, LC_ALL=C, no NO_COLOR, and the sanitizer runtime's options
// the probe's crash path and libfaketime need.
ProbeEnvironment BaseProbeEnvironment();

// Whether two terminal modes are the same in every flag and control
// character.
bool SameMode(const termios& a, const termios& b);

class ProbeOnPty {
 public:
  struct Options {
    ProbeEnvironment environment = BaseProbeEnvironment();
    bool stdin_tty = true;
    bool stdout_tty = true;
    std::vector<std::string> arguments;
    // A job of its own process group that Ctrl-Z stops.
    bool as_job = false;
  };

  // Starts the probe on a new 80 x 25 pseudo-terminal; a failure to do so
  // fails the test.
  explicit ProbeOnPty(const Options& options);
  // Kills the probe if it still runs.
  ~ProbeOnPty();
  ProbeOnPty(const ProbeOnPty&) = delete;
  ProbeOnPty& operator=(const ProbeOnPty&) = delete;

  // For a probe run as a job: true once it has stopped, within `patience`.
  bool WaitForStop(std::chrono::milliseconds patience = kProbePatience);
  // Continues a stopped job in the foreground, as `fg` does.
  void Continue();

  // The bytes typed into the terminal that no one has read: what a shell
  // reads next.
  int PendingInput() const;

  void Send(std::string_view bytes);
  void Resize(int columns, int rows);
  // Reads what is there, then closes the master side: the terminal is gone.
  void CloseMaster();

  // The position just after `needle` in the terminal output from `from`
  // on; nullopt if it did not come in time.
  std::optional<size_t> WaitForOutput(std::string_view needle, size_t from = 0);

  // The wait status of the probe, reading its output meanwhile unless
  // `read_output` is false (a terminal that does not read); nullopt if it
  // did not end within `patience`.
  std::optional<int> WaitForExit(bool read_output = true,
                                 std::chrono::milliseconds patience = kProbePatience);

  // Bytes the probe has written that the test has not read yet.
  int Unread() const;
  // Reads at most `bytes` of the probe's output, waiting up to `wait` for
  // the first.
  void ReadSome(size_t bytes, std::chrono::milliseconds wait = std::chrono::milliseconds(0));

  // Writes filler to the terminal, beside the probe, until the queue to the
  // master side takes no more; the filler's size.
  size_t FillOutputQueue();

  // The probe's state letter in /proc (R running, S sleeping, T stopped, ...).
  char State() const;
  // Waits until the probe sleeps with its output standing still, seen three
  // times in a row: with `read_output`, everything read and the probe waiting
  // for keys; without, the probe blocked in a write to a full terminal.
  // False if that did not come within kProbePatience.
  bool WaitUntilAsleep(bool read_output);
  // The bytes the probe has written by its calls to write, to any file,
  // from /proc.
  uint64_t BytesWritten() const;
  // Waits until the probe has written at least `bytes` (BytesWritten).
  // False if it did not within kProbePatience.
  bool WaitUntilWritten(uint64_t bytes);
  // Waits until the probe blocks `signal` (its way out has begun: the
  // program blocks every signal first). False if it did not within
  // kProbePatience.
  bool WaitUntilBlocking(int signal);

  termios ModeNow() const;
  const termios& mode_before() const { return mode_before_; }
  const std::string& output() const { return output_; }
  // The probe's own pid, which signals go to.
  pid_t pid() const { return probe_pid_; }

  // What the probe wrote to standard error, and to standard output where
  // that is not the terminal; read once it has ended.
  std::string ErrorOutput() const;
  std::string StandardOutput() const;

 private:
  // Reads what the master has, waiting up to `milliseconds` for the first.
  void Drain(int milliseconds);
  // The signals the probe blocks, from /proc (bit N-1 for signal N).
  uint64_t BlockedSignals() const;

  int master_ = -1, slave_ = -1, out_pipe_ = -1, err_pipe_ = -1, report_ = -1, control_ = -1;
  // The read end of a pipe whose write end only the child holds, across
  // exec: readable (hung up) once the child has ended.
  int exit_watch_ = -1;
  pid_t pid_ = -1;  // the child: the probe, or the session leader above its job
  pid_t probe_pid_ = -1;
  termios mode_before_{};
  std::string output_;
  std::optional<int> status_;
};

}  // namespace test_support
