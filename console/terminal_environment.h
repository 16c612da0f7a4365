// What the process's environment says of the terminal the program talks to:
// whether TERM names one that can be driven, whether colour is wanted, and
// how long a lone Escape waits for the rest of a sequence.
// The full screen and the plain output of the command line both ask here,
// so that they read the variables alike. Each function reads the
// environment when it is called.
#pragma once

#include <chrono>
#include <optional>

namespace console {

enum class TermKind {
  Unset,   // TERM unset or empty
  Dumb,    // "dumb": a terminal without cursor control
  Usable,  // anything else
};

TermKind TermOfEnvironment();

// Colour unless NO_COLOR is set and not empty, or TERM names no terminal
// that can be driven.
bool ColourWanted();

// ESCDELAY, the milliseconds that curses programs, too, wait after an
// Escape for the rest of a sequence; nullopt where it is unset or no whole
// number (digits only).
std::optional<std::chrono::milliseconds> EscapeDelayOfEnvironment();

}  // namespace console
