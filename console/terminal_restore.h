// Giving the terminal back: the raw mode the program runs in, the mode and
// flags found at start, and the restore that every way out runs, signal
// handlers and the fault handler included, which therefore never blocks.
#pragma once

#include <signal.h>
#include <termios.h>

#include <string_view>

namespace console {

// The way back: colours reset, paste off, autowrap on, cursor shown, then
// the cursor to the start of the line below the screen. Row 26 does not
// exist in a 25-row window, so the cursor goes to row 25 and a line end
// follows: the terminal scrolls one line only when it has to, the screen
// stays (its top row in the scrollback at worst) and the shell's prompt gets
// a line of its own below the key legend.
inline constexpr std::string_view kRestore = "\x1b[0m\x1b[?2004l\x1b[?7h\x1b[?25h\x1b[25;1H\r\n";

// The mode the program runs in, made from the mode found at start.
termios RawMode(termios mode);

// What giving the terminal back needs. The signal handlers reach it without
// an object, the fault handler to restore from it as much as the program's
// own flow does, so it is one object of the program, for the one open PosixTerminal,
// which keeps no copy of it.
struct RestoreState {
  termios saved_mode{};  // the mode found at start, set before `raw`
  volatile sig_atomic_t output_flags = 0;  // standard output's file status flags at start
  volatile sig_atomic_t raw = 0;  // raw mode is on
  volatile sig_atomic_t keyboard_pushed = 0;  // the terminal holds the program's flag
  volatile sig_atomic_t frame_cut = 0;  // a frame's write was under way
};

extern RestoreState g_restore;

// Milliseconds of CLOCK_MONOTONIC; async-signal-safe.
long long MonotonicMilliseconds();

// Gives the terminal back without ever blocking: the restoring sequences as
// far as the terminal takes them within 100 ms, then the saved mode.
// Async-signal-safe; does nothing unless raw mode is on.
void RestoreWithinBound();

// The program is about to end by a signal: a write that would block must
// return at once, so that the end is not held up by a terminal that does
// not read. The restore puts the flags back.
void KeepOutputFromBlocking();

}  // namespace console
