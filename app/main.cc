// Entry point: give the answers that need no terminal (--help, --version,
// --print, --call, a wrong option), otherwise open the terminal and run the
// program on it, on a clock shifted to the time of --at, the one place that
// knows the shift.
#include <ctime>
#include <iostream>

#include "app/command_line.h"
#include "app/driver.h"
#include "app/shifted_clock.h"
#include "base/exit_status.h"
#include "console/console.h"
#include "console/posix_terminal.h"
#include "console/standard_output_style.h"
#include "tariff/tables.h"
#include "text/message_line.h"

int main(int argc, char** argv) {
  const tariff::Tariff& tariff = tariff::kTariff1996;
  const app::Outcome outcome =
      app::AnswerCommandLine(argc, argv, tariff, std::cout, std::cerr, std::time(nullptr),
                             console::StyleForStandardOutput());
  if (outcome.status) return *outcome.status;
  const auto terminal = console::PosixTerminal::Open();
  if (!terminal) {
    text::WriteMessage(std::cerr, terminal.problem().message);
    return base::kExitFailure;
  }
  app::ShiftedClock clock(outcome.start.wall_clock_offset);
  console::Console screen(**terminal);
  return app::RunProgram(screen, clock, outcome.start.tariff, outcome.start.day_kind);
}
