// The command line: --help and --version answer on standard output without
// touching the terminal; every other argument is ignored.
#pragma once

#include <optional>
#include <ostream>

namespace app {

// The exit status when the arguments ask for an answer instead of the
// program (--help, --version), after writing it to `out`; otherwise nothing.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::ostream& out);

}  // namespace app
