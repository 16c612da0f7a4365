// A terminal for tests that passes everything on to a FakeTerminal and keeps
// a history: each screen presented, and each wait, with the time of the
// ManualClock at which it happened. Tests ask what the user saw at a given
// second and how often the program blocked.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/fake_terminal.h"
#include "console/screen.h"
#include "console/terminal.h"
#include "tariff/clock_time.h"
#include "tariff/test_clock.h"

namespace screens {

class RecordingTerminal final : public console::Terminal {
 public:
  // Times of day passed to the queries below are of the clock's day now.
  RecordingTerminal(console::FakeTerminal& fake, tariff::ManualClock& clock);

  void Present(const console::Screen& screen) override;
  std::string ReadAvailable() override { return fake_.ReadAvailable(); }
  void Wait(std::optional<console::Moment> until,
            std::optional<std::chrono::milliseconds> timeout) override;
  void Sleep(std::chrono::milliseconds duration) override { fake_.Sleep(duration); }
  void Bell() override { fake_.Bell(); }

  // The screen the terminal showed at the end of second `time`: the last
  // one presented before the clock reached the next second. All blank when
  // nothing was presented by then.
  const console::Screen& ShownAt(tariff::ClockTime time) const;
  // The screen the terminal showed `day_offset` days after the first day.
  const console::Screen& ShownAt(int day_offset, tariff::ClockTime time) const;

  // How many waits began at or after `from` and before `to`.
  int WaitsBetween(tariff::ClockTime from, tariff::ClockTime to) const;

 private:
  struct Shown {
    int64_t at_ms;
    console::Screen screen;
  };
  int64_t LocalMilliseconds(int day_offset, tariff::ClockTime time) const;

  console::FakeTerminal& fake_;
  tariff::ManualClock& clock_;
  int64_t first_day_ms_;
  std::vector<Shown> shown_;
  std::vector<int64_t> waits_;
  console::Screen blank_{};
};

}  // namespace screens
