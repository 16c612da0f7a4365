// A terminal for tests: keyboard bytes scripted in advance, waits that move
// a ManualClock on instead of blocking, and a record of what was presented.
// Also the two fixture texts that tests compare whole screens with.
//
//   tariff::ManualClock clock(1996, 2, 5, 103000);
//   console::FakeTerminal terminal(clock);
//   console::Console console(terminal);
//   terminal.Type("s");                   // waiting at once
//   terminal.TypeAt(103005, "x");         // arrives at 10:30:05 of that day
//   ... run the code under test ...
//   EXPECT_EQ(console::ScreenText(terminal.presented()), expected_text);
//
// Wait never blocks: it returns at once when bytes can be read, and
// otherwise moves the clock to whichever comes first of the next scripted
// bytes, the moment waited for and the timeout, and returns. A wait that
// nothing could ever end, and a program that polls a very long time without
// waiting, throw std::logic_error instead of hanging the test.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/screen.h"
#include "console/terminal.h"
#include "tariff/clock_time.h"
#include "tariff/test_clock.h"

namespace console {

class FakeTerminal final : public Terminal {
 public:
  explicit FakeTerminal(tariff::ManualClock& clock) : clock_(clock) {}

  // Keyboard bytes that can be read at once.
  void Type(std::string_view bytes);
  // Keyboard bytes that arrive when the clock has moved on by `delay`.
  void TypeAfter(std::chrono::milliseconds delay, std::string_view bytes);
  // Keyboard bytes that arrive at `time` of the clock's current day (at once
  // when that time has passed).
  void TypeAt(tariff::ClockTime time, std::string_view bytes);
  // Keyboard bytes that arrive when ManualClock::LocalMilliseconds reaches
  // `local_ms`.
  void TypeAtLocalMilliseconds(int64_t local_ms, std::string_view bytes);

  // Runs each time Wait or Sleep has moved the clock on, with the clock in
  // its new place; the hook may set the clock anywhere (a clock set back, a
  // jump). Scripted bytes stay at their moments of the clock.
  void OnAdvance(std::function<void(tariff::ManualClock&)> hook) { on_advance_ = std::move(hook); }

  void Present(const Screen& screen) override;
  std::string ReadAvailable() override;
  void Wait(std::optional<Moment> until,
            std::optional<std::chrono::milliseconds> timeout) override;
  void Sleep(std::chrono::milliseconds duration) override;
  void Bell() override { ++bells_; }

  // The last screen presented; all blank before the first Present.
  const Screen& presented() const { return presented_; }
  // The screen the terminal showed when the last Wait or Sleep began: what
  // the user saw while the program waited.
  const Screen& presented_at_last_wait() const { return presented_at_last_wait_; }
  int presents() const { return presents_; }
  int waits() const { return waits_; }    // calls of Wait
  int sleeps() const { return sleeps_; }  // calls of Sleep
  std::chrono::milliseconds slept() const { return slept_; }  // all Sleeps together
  int bells() const { return bells_; }
  // True while typed bytes, due or still scripted, have not been read.
  bool HasUnreadInput() const { return !available_.empty() || !scripted_.empty(); }

 private:
  // Makes the scripted bytes that are due readable.
  void Deliver();
  void AdvanceTo(int64_t local_ms);
  void BeginWait();

  tariff::ManualClock& clock_;
  std::function<void(tariff::ManualClock&)> on_advance_;
  std::string available_;
  std::multimap<int64_t, std::string> scripted_;  // by local milliseconds
  Screen presented_{};
  Screen presented_at_last_wait_{};
  int presents_ = 0, waits_ = 0, sleeps_ = 0, bells_ = 0;
  std::chrono::milliseconds slept_{0};
  long reads_since_wait_ = 0;
};

// The screen as 25 lines of 80 glyphs each in UTF-8 (see ToUtf8), trailing
// blanks kept so that columns can be counted, joined by '\n' (none after the
// last line).
std::string ScreenText(const Screen& screen);

// One line of ScreenText, row 1 to 25.
std::string RowText(const Screen& screen, int row);

// The screen's colours as 25 lines of 80 characters joined by '\n', one per
// cell: the foreground colour as an upper-case hex digit ('7', 'C' for 12,
// 'E' for 14, 'F' for 15). A cell that blinks or has a background colour
// shows '*'; the program uses neither.
std::string ColourMap(const Screen& screen);

}  // namespace console
