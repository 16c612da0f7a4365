// The process's signals while the terminal is in the program's hands: which
// of them end the program, their handlers, the pipe that relays them to the
// program's own flow, and the alternate stack the fault handler runs on.
//
// The set is derived from the system's signal numbers, 1 to the highest
// that sigaction accepts (Linux: its real-time signals up to 64): every
// signal whose default action ends the process (terminate or core) is
// caught, so that none can end the program with the terminal left raw.
// - Faults (SEGV, BUS, FPE, ILL, ABRT, SYS, TRAP) may leave the program's
//   state unusable: the handler calls the crash hook, which must restore the
//   terminal async-signal-safely, then hands the signal on to the action
//   that was there before (by default: death by that signal).
// - The other ending signals, and TSTP, CONT and WINCH, are written to the
//   pipe as one byte each; the program reads them with NextSignal and acts. An
//   ending signal also calls the ending hook inside the handler, so that a
//   write about to block can be kept from blocking.
// KILL and STOP cannot be caught; CHLD, URG, TTIN and TTOU keep their
// actions; a signal that was ignored when the relay was installed stays
// ignored (nohup, a shell without job control); numbers the C library keeps
// for itself, where sigaction refuses them, are skipped.
//
// One relay at a time: its handlers reach it through process-wide state.
#pragma once

#include <signal.h>

#include <memory>
#include <vector>

namespace console {

enum class SignalKind {
  Uncatchable,  // KILL, STOP
  LeftAlone,    // default ignore or stop, not the program's concern
  JobControl,   // TSTP, CONT, WINCH: relayed, the program suspends, resumes, resizes
  Fault,        // restored inside the handler, then passed on
  Ending,       // relayed; the program restores the terminal and ends by it
};

// What a signal number means to the program; by its default action.
SignalKind ClassifySignal(int signal);

// True for the signals that end the process by default and can be caught:
// faults and ending signals.
bool EndsProcess(int signal);

// Signal numbers stay below this on every system the program knows of
// (Linux 65, the BSDs up to 128): the relay carries each as one byte.
inline constexpr int kSignalLimit = 256;

// The highest signal number of the system, found by asking sigaction; on
// Linux the real-time signals run up to it.
int HighestSignal();

class SignalRelay {
 public:
  struct Hooks {
    // Runs inside the fault handler with every signal blocked. Must be
    // async-signal-safe.
    void (*crash)() = nullptr;
    // Runs inside the handler of an ending signal. Must be
    // async-signal-safe.
    void (*ending)() = nullptr;
  };

  explicit SignalRelay(Hooks hooks);
  // Restores the actions that were there before, if still installed.
  ~SignalRelay();

  SignalRelay(const SignalRelay&) = delete;
  SignalRelay& operator=(const SignalRelay&) = delete;

  // Makes the pipe and, where the program has none, an alternate stack, and
  // installs the handlers. False with errno set when the pipe cannot be had.
  // REQUIRES: no other relay installed.
  bool Install();
  // Puts back the actions found at Install; signals already in the pipe stay
  // there for NextSignal.
  void Restore();

  // The read end of the pipe, readable while a signal waits in it.
  int fd() const { return pipe_[0]; }
  // The next relayed signal, or 0 when none waits. Never blocks.
  int NextSignal();

  // Stops the process as SIGTSTP would without the relay, and returns once
  // it runs again (continued, or never stopped: an orphaned process group is
  // not stopped).
  void StopProcess();

  // Blocks every signal that can be blocked, so that an ending sequence is
  // not cut by another signal.
  static void BlockAll();
  // Ends the process by `signal` with its default action; the exit status
  // 128 + signal where that does not end it.
  [[noreturn]] static void EndBy(int signal);

 private:
  struct Previous {
    int signal;
    struct sigaction action;
  };

  const Hooks hooks_;
  bool installed_ = false;
  int pipe_[2] = {-1, -1};
  // Null unless the program had no alternate stack. Left unfilled, so that
  // its pages cost nothing until a fault handler runs on them.
  std::unique_ptr<char[]> alternate_stack_;
  std::vector<Previous> previous_;
};

}  // namespace console
