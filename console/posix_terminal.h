// The real terminal: termios raw mode, ECMA-48 output, signals and a wait
// that does not spin. The only code that touches the process's terminal.
//
// Open checks that standard input and output are a terminal and TERM is
// usable; otherwise it writes one German line to `errors` and returns null,
// leaving the terminal untouched. The object's destructor, and every way
// out by a signal, give the terminal back as it was: mode, cursor, colours,
// bracketed paste and autowrap, the last screen left in place and the
// cursor at the start of the line below it.
//
// Ways out and what the shell sees:
// - the object is destroyed (Esc ends the program): the program's own status;
// - SIGINT, SIGTERM, SIGHUP, SIGQUIT: the terminal is restored, then the
//   process ends by that signal (130, 143, 129, 131); a signal that was
//   ignored when the program started stays ignored;
// - the terminal goes away (end of input, a read error or a hang-up on
//   standard input): ends as by SIGHUP (129);
// - SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT: restored inside the handler
//   (on an alternate stack, so an exhausted stack is covered too), then the
//   signal goes on to the action that was there before (the default: death
//   by that signal).
// Ctrl-Z gives the terminal back and stops the process; on SIGCONT raw mode
// and the screen come back. Started in the background, the program is
// stopped by the usual SIGTTOU before it changes anything and carries on
// once brought to the foreground.
//
// Waits block in poll() on the keyboard, the signal pipe and a CLOCK_REALTIME
// timer armed for the wall-clock moment, which also fires when the clock is
// set. The poll timeout is bounded by the time left to the moment as well,
// so the wait ends on time where the timer cannot be had. An idle wait for
// the next minute thus wakes the process once a minute.
//
// While the window is smaller than 80 x 25 a German notice with the sizes
// stands in place of the screen; once it is large enough again, or after
// any other change of size, the last screen is repainted whole.
#pragma once

#include <signal.h>
#include <termios.h>

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/renderer.h"
#include "console/screen.h"
#include "console/terminal.h"

namespace console {

class PosixTerminal : public Terminal {
 public:
  static std::unique_ptr<PosixTerminal> Open(std::ostream& errors);
  ~PosixTerminal() override;

  PosixTerminal(const PosixTerminal&) = delete;
  PosixTerminal& operator=(const PosixTerminal&) = delete;

  void Present(const Screen& screen) override;
  std::string ReadAvailable() override;
  void Wait(std::optional<Moment> until,
            std::optional<std::chrono::milliseconds> timeout) override;
  void Sleep(std::chrono::milliseconds duration) override;
  void Bell() override;

 private:
  explicit PosixTerminal(RenderOptions options);

  // Set-up in steps, each recorded so that the destructor undoes exactly
  // the steps taken; an error text when a step fails.
  std::optional<std::string> Start();

  void EnterRawMode();
  void LeaveRawMode();
  void InstallHandlers();
  void RestoreHandlers();

  // Moves the bytes of the signal pipe into `pending_`; a signal that ends
  // the program acts at once. Never waits.
  void CollectSignals();
  // Acts on the collected resizes, suspends and resumes; repaints once.
  void HandleSignals();
  void Suspend();
  [[noreturn]] void EndBySignal(int signal);
  [[noreturn]] void TerminalGone();

  void UpdateSize();
  bool WindowLargeEnough() const;
  void Repaint();
  void ShowSizeNotice();
  // All of `bytes` in one write, continued after partial writes and
  // interruptions.
  void WriteAll(std::string_view bytes);

  const RenderOptions options_;
  Renderer renderer_;
  std::optional<Screen> last_screen_;
  int columns_ = 0, rows_ = 0;  // 0: the terminal does not tell
  bool notice_shown_ = false;   // the size notice stands instead of the screen

  std::optional<termios> saved_mode_;
  bool raw_ = false;
  bool handlers_installed_ = false;
  std::vector<std::pair<int, struct sigaction>> relayed_previous_;
  std::vector<char> alternate_stack_;  // empty unless the program had none
  int signal_pipe_[2] = {-1, -1};
  int timer_ = -1;  // CLOCK_REALTIME timerfd; -1 when the system has none

  // Signals read from the pipe and not yet acted on, one bit per number.
  unsigned long long pending_ = 0;
  bool repaint_wanted_ = false;
};

}  // namespace console
