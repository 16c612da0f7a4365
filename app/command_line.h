// The command line. Without options the program runs full-screen; --help
// and --version answer on standard output, --print writes the day's tariff
// and --call the cost of a planned call, all without touching the terminal.
// --at sets the moment for any of them (the full screen then runs on from
// it), --workday and --weekend choose the schedule. Arguments that are no
// option of the program are ignored; "--" ends the options.
//
// Exit statuses: 0 for an answer, 1 when it cannot be written, 2 for a
// command line that cannot be followed (with one German line on the error
// stream, "taktuhr: " first, and nothing on standard output).
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>

#include "app/plain_text.h"
#include "tariff/tables.h"

namespace app {

inline constexpr int kExitUsage = 2;

enum class Mode { kProgram, kHelp, kVersion, kPrint, kCall };

// The options as written, before the moment is read.
struct Options {
  Mode mode = Mode::kProgram;
  std::optional<std::string> at;  // the text of --at
  int32_t call_minutes = 0;       // with Mode::kCall, 1 to kMaxCallMinutes
  std::optional<tariff::DayKind> day_kind;  // --workday, --weekend
};

inline constexpr int32_t kMaxCallMinutes = 1440;

// The options, or the German reason why the arguments cannot be followed.
// --help and --version end the reading where they stand, so a mistake after
// them does not hide the answer.
struct ParsedOptions {
  Options options;
  std::string problem;  // empty when the options can be followed
};
ParsedOptions ParseOptions(int argc, const char* const* argv);

// How the full-screen program is to start.
struct ProgramStart {
  std::chrono::seconds wall_clock_offset{0};  // from --at
  std::optional<tariff::DayKind> day_kind;    // otherwise from the day
};

// Either the exit status of an answer given without the terminal, or how
// the program starts.
struct Outcome {
  std::optional<int> status;
  ProgramStart start;
};

// Follows the command line: writes answers from `tariff` to `out` in
// `style`, problems to `errors`. `now` is the system clock's reading, the
// moment of --print and --call without --at and the base of the program's
// offset.
Outcome AnswerCommandLine(int argc, const char* const* argv, const tariff::Tariff& tariff,
                          std::ostream& out, std::ostream& errors, std::time_t now,
                          const TextStyle& style);

}  // namespace app
