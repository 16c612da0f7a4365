// A small program around the real terminal, for the pseudo-terminal tests
// and for trying the terminal by hand.
//
//   taktuhr_pty_probe [--pause MS] [--keys LOG]
//       opens the terminal, shows a test screen and reads keys through the
//       console (so that replies of the terminal reach it as in the
//       program): Esc ends with status 0, c crashes with SIGSEGV, any other
//       key is counted on the screen. --pause first pauses as the title
//       banner does, keys left unread meanwhile; --keys writes each key
//       read to LOG as its KeyText on a line of its own.
//   taktuhr_pty_probe --frames N
//       shows N frames that differ in every cell, then ends with status 0.
//   taktuhr_pty_probe --flood
//       shows such frames for ever.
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
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/key.h"
#include "console/posix_terminal.h"
#include "console/screen.h"
#include "dates/clock.h"
#include "text/message_line.h"

namespace {

void Write(console::Screen& screen, int column, int row, std::string_view text,
           uint8_t attribute = console::kColorNormal) {
  for (const char c : text) {
    if (column > console::kColumns) break;
    screen.At(column++, row) = console::Cell{static_cast<uint8_t>(c), attribute};
  }
}

console::Screen TestScreen(int keys) {
  console::Screen screen;
  Write(screen, 1, 1, "pty probe ready");
  Write(screen, 1, 2, "keys: " + std::to_string(keys), console::kColorHighlight);
  // Box corners and the last cell of the last row, where a terminal with
  // autowrap on would scroll.
  screen.At(1, 3).character = 0xC9;
  screen.At(console::kColumns, 3).character = 0xBB;
  screen.At(1, console::kRows).character = '<';
  screen.At(console::kColumns, console::kRows).character = '>';
  return screen;
}

// Frame `n`: every cell a letter that differs from the frame before, and
// the frame's number on row 1.
console::Screen FullFrame(int n) {
  console::Screen screen;
  for (console::Cell& cell : screen.cells) {
    cell = console::Cell{static_cast<uint8_t>('A' + n % 26), console::kColorNormal};
  }
  Write(screen, 1, 1, "frame " + std::to_string(n) + " ");
  return screen;
}

int ShowFrames(console::PosixTerminal& terminal, int count) {
  for (int n = 0; count < 0 || n < count; ++n) terminal.Present(FullFrame(n));
  return 0;
}

// The console's terminal, showing the probe's test screen whatever the
// console has drawn (it draws nothing).
class TestScreenTerminal final : public console::Terminal {
 public:
  explicit TestScreenTerminal(console::PosixTerminal& terminal) : terminal_(terminal) {}
  void Show(const console::Screen& screen) { screen_ = screen; }

  void Present(const console::Screen&) override { terminal_.Present(screen_); }
  std::string ReadAvailable() override { return terminal_.ReadAvailable(); }
  void Wait(std::optional<console::Deadline> until,
            std::optional<std::chrono::milliseconds> timeout) override {
    terminal_.Wait(until, timeout);
  }
  void Sleep(std::chrono::milliseconds duration) override { terminal_.Sleep(duration); }
  void ReceiveReply(const console::Reply& reply) override { terminal_.ReceiveReply(reply); }
  bool RaiseSignalForKey(uint8_t character) override {
    return terminal_.RaiseSignalForKey(character);
  }
  bool ReportsEscape() const override { return terminal_.ReportsEscape(); }
  std::optional<std::chrono::milliseconds> EscapeDelay() const override {
    return terminal_.EscapeDelay();
  }

 private:
  console::PosixTerminal& terminal_;
  console::Screen screen_;
};

double LocalSeconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const dates::ClockReading local = dates::LocalReading(now.tv_sec, now.tv_nsec);
  return static_cast<double>(now.tv_sec + local.utc_offset) + static_cast<double>(now.tv_nsec) / 1e9;
}

int LogWaits(console::PosixTerminal& terminal, const char* log_path, int count,
             char** moments) {
  std::ofstream log(log_path);
  dates::SystemClock clock;
  for (int i = 0; i < count; ++i) {
    const std::string_view name = moments[i];
    const double began = LocalSeconds();
    if (name == "timeout") {
      terminal.Wait(std::nullopt, std::chrono::milliseconds(2000));
    } else {
      const dates::ClockReading reading = clock.Query();
      terminal.Wait(
          name == "minute" ? dates::NextMinuteAfter(reading) : dates::NextSecondAfter(reading),
          std::nullopt);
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
  const auto opened = console::PosixTerminal::Open();
  if (!opened) {
    text::WriteMessage(std::cerr, opened.problem().message);
    return 1;
  }
  console::PosixTerminal& terminal = **opened;
  int keys = 0;
  terminal.Present(TestScreen(keys));
  if (argc >= 3 && std::string_view(argv[1]) == "--waits") {
    return LogWaits(terminal, argv[2], argc - 3, argv + 3);
  }
  if (argc >= 3 && std::string_view(argv[1]) == "--frames") {
    return ShowFrames(terminal, std::stoi(argv[2]));
  }
  if (argc >= 2 && std::string_view(argv[1]) == "--flood") return ShowFrames(terminal, -1);
  std::optional<uint16_t> pause;
  std::ofstream key_log;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view option = argv[i];
    if (option == "--pause") pause = static_cast<uint16_t>(std::stoi(argv[i + 1]));
    if (option == "--keys") key_log.open(argv[i + 1]);
  }
  TestScreenTerminal shown(terminal);
  shown.Show(TestScreen(keys));
  console::Console console(shown);
  if (pause) console.Pause(*pause);
  for (;;) {
    const console::Key key = console.ReadKey();
    if (key_log.is_open()) key_log << console::KeyText(key) << '\n' << std::flush;
    if (key == console::NamedKey(console::KeyName::Escape)) return 0;
    if (key == console::CharacterKey('c')) raise(SIGSEGV);
    shown.Show(TestScreen(++keys));
    // The console presents only after drawing: clearing its own screen,
    // which nobody sees, has the next wait present the new test screen.
    console.ClearScreen();
  }
}
