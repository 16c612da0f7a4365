// The refusal of a start where the full screen cannot run: standard input
// or standard output is no terminal, or TERM names none that can be driven.
// Asking changes nothing, so that a refused start leaves the terminal as it
// was.
#pragma once

#include "base/result.h"

namespace console {

// Done where the full screen can run; otherwise the German sentence that
// says why.
base::Status CheckTerminalUsable();

}  // namespace console
