// How the text answers are written to standard output: what the terminal
// there takes, asked of the environment as the full screen asks it.
#pragma once

#include "text/plain_text.h"

namespace console {

// What standard output takes: colour only on a terminal that is not "dumb"
// and while NO_COLOR is unset or empty; the glyphs in the locale's codeset.
text::TextStyle StyleForStandardOutput();

}  // namespace console
