// The real terminal: termios raw mode, ECMA-48 output, signals and a wait
// that does not spin. The only code that touches the process's terminal.
//
// Open checks that standard input and output are a terminal and TERM is
// usable (terminal_refusal.h); otherwise it returns the German problem,
// leaving the terminal untouched, as it does when a step of the set-up
// fails, after undoing the steps taken. The object's destructor, and every
// way out by a signal, give the terminal back as it was: mode, cursor,
// colours, bracketed paste and autowrap, the last screen left in place and
// the cursor at the start of the line below it.
//
// Ways out and what the shell sees:
// - the object is destroyed (Esc ends the program): the program's own status;
// - every signal whose default action ends the process (INT, TERM, HUP,
//   QUIT, PIPE, USR1, ALRM, the real-time signals, ...; see signal_relay.h):
//   the terminal is restored, then the process ends by that signal
//   (128 + N for the shell); a signal that was ignored when the program
//   started stays ignored;
// - the terminal goes away (end of input, a read error or a hang-up on
//   standard input): ends as by SIGHUP (129);
// - faults (SEGV, BUS, FPE, ILL, ABRT, SYS, TRAP): restored inside the
//   handler (on an alternate stack, so an exhausted stack is covered too),
//   then the signal goes on to the action that was there before.
// The restore on a way out never blocks: what the terminal takes within
// 100 ms is written, the rest dropped, and the mode is set back, so that a
// terminal that does not read (a frozen emulator, a blocked ssh session)
// cannot hold the program. A frame written meanwhile is given up for a
// signal that ends the program, but written whole otherwise, however slowly
// the terminal reads.
// Every way out but a fault, and every stop, first reads the answers the
// terminal still owes to the program's questions (at most 100 ms), so that
// none is left in the terminal's input for the shell to take as typed text;
// keys read meanwhile count after a stop.
// Ctrl-Z gives the terminal back and stops the process; on SIGCONT raw mode
// and the screen come back. Started in the background, the program is
// stopped by the usual SIGTTOU before it changes anything and carries on
// once brought to the foreground.
//
// The first output asks the terminal for its keyboard protocol
// (keyboard_protocol.h). Where it has one, the program pushes the flag that
// reports Esc unambiguously and pops it again on every way out, signals and
// faults included, and around a Ctrl-Z stop. With the flag on, Ctrl-C,
// Ctrl-\ and Ctrl-Z come as key reports and raise their signals here, as the
// terminal's line discipline would.
//
// Waits block in poll() on the keyboard, the signal pipe and the clock watch
// (clock_watch.h: a timer where the system has one), with a timeout bounded
// by the time left to the deadline, an instant of the system clock that the
// caller computed from its own clock reading. An idle wait for the next
// minute thus wakes the process once a minute. The terminal knows neither
// the time zone nor an offset of the program's clock.
//
// The parts live in units of their own: giving the terminal back on every
// way out (terminal_restore.h), the waits (posix_terminal_wait.cc), the
// signals (signal_relay.h) and the platform's clock (clock_watch.h).
//
// While the window is smaller than 80 x 25 a German notice with the sizes
// (size_notice.h) stands in place of the screen; once it is large enough
// again, or after any other change of size, the last screen is repainted
// whole.
#pragma once

#include <signal.h>

#include <bitset>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.h"
#include "console/clock_watch.h"
#include "console/keyboard_protocol.h"
#include "console/renderer.h"
#include "console/screen.h"
#include "console/signal_relay.h"
#include "console/terminal.h"

namespace console {

class PosixTerminal : public Terminal {
 public:
  static base::Result<std::unique_ptr<PosixTerminal>> Open();
  ~PosixTerminal() override;

  PosixTerminal(const PosixTerminal&) = delete;
  PosixTerminal& operator=(const PosixTerminal&) = delete;

  void Present(const Screen& screen) override;
  std::string ReadAvailable() override;
  void Wait(std::optional<Deadline> until,
            std::optional<std::chrono::milliseconds> timeout) override;
  void Sleep(std::chrono::milliseconds duration) override;
  void ReceiveReply(const Reply& reply) override;
  bool RaiseSignalForKey(uint8_t character) override;
  bool ReportsEscape() const override { return keyboard_.escape_reported(); }
  // ESCDELAY, as the program found it at start.
  std::optional<std::chrono::milliseconds> EscapeDelay() const override { return escape_delay_; }

 private:
  explicit PosixTerminal(RenderOptions options);

  // Set-up in steps, each recorded so that the destructor undoes exactly
  // the steps taken; the problem when a step fails.
  base::Status Start();

  // `first`: the start of the run, when the keyboard protocol is asked for.
  void EnterRawMode(bool first);
  // Back to the saved mode for a stop; the restore is written whole.
  void LeaveRawModeForStop();

  // Moves the signals of the pipe into `pending_`; a signal that ends the
  // program acts at once. Never waits.
  void CollectSignals();
  // Acts on the collected resizes, suspends and resumes; repaints once.
  void HandleSignals();
  void Suspend();
  [[noreturn]] void EndBySignal(int signal);
  [[noreturn]] void TerminalGone();
  // Reads, for a bounded time, until the terminal has given the answers it
  // owes to the program's questions, so that none is left for the shell
  // when the program stops or ends. What else comes meanwhile is kept in
  // `held_` for ReadAvailable: keys typed before a stop count after it.
  void ReadOwedAnswers();

  void UpdateSize();
  bool WindowLargeEnough() const;
  void Repaint();
  void ShowSizeNotice();
  // All of `bytes`, waiting for the terminal to take them, unless a signal
  // that ends the program comes first.
  void WriteAll(std::string_view bytes);

  const RenderOptions options_;
  const std::optional<std::chrono::milliseconds> escape_delay_;
  Renderer renderer_;
  std::optional<Screen> last_screen_;
  int columns_ = 0, rows_ = 0;  // 0: the terminal does not tell
  bool notice_shown_ = false;   // the size notice stands instead of the screen

  SignalRelay relay_;
  bool relay_installed_ = false;
  ClockWatch clock_watch_;
  KeyboardProtocol keyboard_;

  // Bytes read before a stop, handed on first by the next ReadAvailable.
  std::string held_;

  // Signals read from the pipe and not yet acted on, one bit per number.
  std::bitset<kSignalLimit> pending_;
  bool repaint_wanted_ = false;
};

}  // namespace console
