// The options of the command line, read as GNU programs read theirs
// (getopt_long): long options with their value after "=" or as the next
// argument, unambiguous abbreviations of them ("--pr" for --print), short
// options that may be bundled ("-pa17:55"), and "--" before arguments that
// are not options. The program takes no such arguments, so every one is a
// mistake. One table holds every option with its names, its value and its
// help; the help's list of options is made from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/result.h"
#include "tariff/tables.h"
#include "wording/answer_format.h"

namespace app {

// What the command line asks for: the full screen, or one of the answers.
enum class Mode { Program, Help, Version, Print, Call, Cheapest, Bill };

// The options as written, before the time of --at is read.
struct Options {
  Mode mode = Mode::Program;
  std::optional<std::string> at;  // the text of --at
  int32_t call_minutes = 0;       // with Mode::Call and Mode::Cheapest, 1 to kMaxCallMinutes
  std::optional<std::string> zone;   // with Mode::Cheapest, the text of --zone
  std::optional<std::string> until;  // with Mode::Cheapest, the text of --until
  std::optional<tariff::DayKind> day_kind;  // --workday, --weekend
  std::string bill = "-";         // with Mode::Bill, the file; "-" standard input
  wording::AnswerFormat format = wording::AnswerFormat::Text;  // --csv, --json
  bool weekend_rate = false;  // --city-weekend: the tariff's weekend rate booked
};

inline constexpr int32_t kMaxCallMinutes = 1440;

// The options, or why the arguments cannot be followed. The reading stops
// at the first mistake, and at --help or --version, so that a mistake after
// them does not hide the answer; options that exclude each other are judged
// once the reading is through.
base::Result<Options> ParseOptions(int argc, const char* const* argv);

// The help's list of options, one block per option in the table's order,
// every line at most 80 columns.
std::string OptionsHelp();

}  // namespace app
