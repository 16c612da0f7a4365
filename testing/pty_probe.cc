// A small program around the real terminal, for the pseudo-terminal tests
// and for trying the terminal by hand.
//
//   taktuhr_pty_probe
//       opens the terminal, shows a test screen and reads keys: Esc ends
//       with status 0, c crashes with SIGSEGV, any other key is counted on
//       the screen.
//   taktuhr_pty_probe --waits LOG second|minute|timeout...
//       shows the screen, then waits for each moment named in turn (timeout:
//       no moment, a timeout of 2 s) and writes one line per wait to LOG:
//       the local wall time (seconds since the epoch shifted by the zone
//       offset, to the millisecond) when the wait began and when it ended.
#include <signal.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "console/posix_terminal.h"
#include "console/screen.h"

namespace {

void Write(console::Screen& screen, int column, int row, std::string_view text,
           uint8_t attribute = console::ColorNormal) {
  for (const char c : text) {
    if (column > console::kColumns) break;
    screen.At(column++, row) = console::Cell{static_cast<uint8_t>(c), attribute};
  }
}

console::Screen TestScreen(int keys) {
  console::Screen screen;
  Write(screen, 1, 1, "pty probe ready");
  Write(screen, 1, 2, "keys: " + std::to_string(keys), console::ColorHighlight);
  // Box corners and the last cell of the last row, where a terminal with
  // autowrap on would scroll.
  screen.At(1, 3).character = 0xC9;
  screen.At(console::kColumns, 3).character = 0xBB;
  screen.At(1, console::kRows).character = '<';
  screen.At(console::kColumns, console::kRows).character = '>';
  return screen;
}

double LocalSeconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return static_cast<double>(now.tv_sec + local.tm_gmtoff) + now.tv_nsec / 1e9;
}

int LogWaits(console::PosixTerminal& terminal, const char* log_path, int count,
             char** moments) {
  std::ofstream log(log_path);
  for (int i = 0; i < count; ++i) {
    const std::string_view name = moments[i];
    const auto moment =
        name == "minute" ? console::Moment::NextMinute : console::Moment::NextSecond;
    const double began = LocalSeconds();
    if (name == "timeout") {
      terminal.Wait(std::nullopt, std::chrono::milliseconds(2000));
    } else {
      terminal.Wait(moment, std::nullopt);
    }
    const double ended = LocalSeconds();
    char line[96];
    std::snprintf(line, sizeof line, "%s %.3f %.3f\n", moments[i], began, ended);
    log << line << std::flush;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto terminal = console::PosixTerminal::Open(std::cerr);
  if (!terminal) return 1;
  int keys = 0;
  terminal->Present(TestScreen(keys));
  if (argc >= 3 && std::string_view(argv[1]) == "--waits") {
    return LogWaits(*terminal, argv[2], argc - 3, argv + 3);
  }
  for (;;) {
    terminal->Wait(std::nullopt, std::nullopt);
    for (const char c : terminal->ReadAvailable()) {
      if (c == '\x1b') return 0;
      if (c == 'c') raise(SIGSEGV);
      ++keys;
    }
    terminal->Present(TestScreen(keys));
  }
}
