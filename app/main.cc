// Entry point: answer --help and --version, otherwise open the terminal and
// run the program on it.
#include <iostream>

#include "app/command_line.h"
#include "app/driver.h"
#include "console/console.h"
#include "console/posix_terminal.h"
#include "tariff/clock.h"

int main(int argc, char** argv) {
  if (const auto status = app::AnswerCommandLine(argc, argv, std::cout)) return *status;
  const auto terminal = console::PosixTerminal::Open(std::cerr);
  if (!terminal) return 1;
  tariff::SystemClock clock;
  console::Console screen(*terminal);
  return app::RunProgram(screen, clock);
}
