// The command line. Without options the program runs full-screen; --help
// and --version answer on standard output, --print writes the day's tariff,
// --call the cost of a planned call, --cheapest the cheapest start of one
// and --bill the priced calls of a list (bill.h), all without touching the
// terminal; --json gives the four as JSON, --csv the list as CSV.
// --at sets the time for any of them (the full screen then runs on from
// it), --workday and --weekend choose the schedule. The options themselves
// are in options.h.
//
// Exit statuses: 0 for an answer, 1 when it cannot be written, 2 for a
// command line that cannot be followed: a German line on the error stream,
// "taktuhr: " first, that names the mistake, then a line pointing to
// --help, and nothing on standard output.
#pragma once

#include <chrono>
#include <ctime>
#include <optional>
#include <ostream>

#include "tariff/tables.h"
#include "text/plain_text.h"

namespace app {

// How the full-screen program is to start.
struct ProgramStart {
  std::chrono::seconds wall_clock_offset{0};  // from --at
  std::optional<tariff::DayKind> day_kind;    // otherwise from the day
  // The offered tariff, with its weekend rate booked for --city-weekend:
  // the one place that books it, for the answers and the program alike.
  tariff::Tariff tariff;
};

// Either the exit status of an answer given without the terminal, or how
// the program starts.
struct Outcome {
  std::optional<int> status;
  ProgramStart start;
};

// Follows the command line: writes answers from the `offered` tariff (with
// its weekend rate booked for --city-weekend) to `out` in
// `style`, problems to `errors`. `now` is the system clock's reading, the
// time of --print, --call and --cheapest without --at and the base of the
// program's offset.
Outcome AnswerCommandLine(int argc, const char* const* argv, const tariff::Tariff& tariff,
                          std::ostream& out, std::ostream& errors, std::time_t now,
                          const text::TextStyle& style);

}  // namespace app
