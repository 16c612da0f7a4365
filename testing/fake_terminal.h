// A terminal for tests: keyboard bytes scripted in advance, waits that move
// a ManualClock on instead of blocking, and a history of what was presented
// and when the program waited, so that tests ask what the user saw at a
// given second and how often the program blocked.
//
//   test_support::ManualClock clock(1996, 2, 5, 103000);
//   test_support::FakeTerminal terminal(clock);
//   console::Console console(terminal);
//   terminal.Type("s");                   // waiting at once
//   terminal.TypeAt(103005, "x");         // arrives at 10:30:05 of that day
//   ... run the code under test ...
//   EXPECT_EQ(test_support::FixtureText(terminal.ShownAt(103005)), expected);
//
// Wait never blocks: it returns at once when bytes can be read, and
// otherwise moves the clock to whichever comes first of the next scripted
// bytes, the deadline (an instant of the clock's readings, taken_at) and
// the timeout, and returns; a deadline already passed ends it at once. A wait that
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
#include <vector>

#include "console/screen.h"
#include "console/terminal.h"
#include "dates/clock_time.h"
#include "testing/test_clock.h"

namespace test_support {

class FakeTerminal final : public console::Terminal {
 public:
  // Times of day passed to ShownAt and WaitsBetween are of the clock's day
  // at construction.
  explicit FakeTerminal(ManualClock& clock);

  FakeTerminal(const FakeTerminal&) = delete;
  FakeTerminal& operator=(const FakeTerminal&) = delete;

  // Keyboard bytes that can be read at once.
  void Type(std::string_view bytes);
  // Keyboard bytes that arrive when the clock has moved on by `delay`.
  void TypeAfter(std::chrono::milliseconds delay, std::string_view bytes);
  // Keyboard bytes that arrive at `time` of the clock's current day (at once
  // when that time has passed).
  void TypeAt(dates::ClockTime time, std::string_view bytes);
  // Keyboard bytes that arrive when ManualClock::LocalMilliseconds reaches
  // `local_ms`.
  void TypeAtLocalMilliseconds(int64_t local_ms, std::string_view bytes);

  // Runs each time Wait or Sleep has moved the clock on, with the clock in
  // its new place; the hook may set the clock anywhere (a clock set back, a
  // jump). Scripted bytes stay at their moments of the clock.
  void OnAdvance(std::function<void(ManualClock&)> hook) { on_advance_ = std::move(hook); }

  void Present(const console::Screen& screen) override;
  std::string ReadAvailable() override;
  void Wait(std::optional<console::Deadline> until,
            std::optional<std::chrono::milliseconds> timeout) override;
  void Sleep(std::chrono::milliseconds duration) override;
  void ReceiveReply(const console::Reply& reply) override { replies_.push_back(reply); }
  bool RaiseSignalForKey(uint8_t character) override;
  bool ReportsEscape() const override { return reports_escape_; }
  std::optional<std::chrono::milliseconds> EscapeDelay() const override { return escape_delay_; }

  // Makes the terminal one that reports Esc as a sequence of its own.
  void SetReportsEscape(bool reports) { reports_escape_ = reports; }
  // The wait for a lone Escape that the user asked for (none at first).
  void SetEscapeDelay(std::optional<std::chrono::milliseconds> delay) { escape_delay_ = delay; }
  // The replies the console handed over, in order.
  const std::vector<console::Reply>& replies() const { return replies_; }
  // Makes `characters` the ones that a line discipline turns into signals
  // (none at first); a key among them raises its signal instead.
  void SetSignalKeys(std::string characters) { signal_keys_ = std::move(characters); }
  // The signal keys raised, in order.
  const std::string& raised() const { return raised_; }

  // The last screen presented; all blank before the first Present.
  const console::Screen& presented() const { return presented_; }
  // The screen the terminal showed when the last Wait or Sleep began: what
  // the user saw while the program waited.
  const console::Screen& presented_at_last_wait() const { return presented_at_last_wait_; }
  int presents() const { return presents_; }
  int waits() const { return waits_; }    // calls of Wait
  int sleeps() const { return sleeps_; }  // calls of Sleep
  std::chrono::milliseconds slept() const { return slept_; }  // all Sleeps together
  // True while typed bytes, due or still scripted, have not been read.
  bool HasUnreadInput() const { return !available_.empty() || !scripted_.empty(); }

  // The screen the terminal showed at the end of second `time`: the last
  // one presented before the clock reached the next second. All blank when
  // nothing was presented by then.
  const console::Screen& ShownAt(dates::ClockTime time) const { return ShownAt(0, time); }
  // The same `day_offset` days after the first day.
  const console::Screen& ShownAt(int day_offset, dates::ClockTime time) const;

  // How many waits began at or after `from` and before `to`.
  int WaitsBetween(dates::ClockTime from, dates::ClockTime to) const;

 private:
  // Makes the scripted bytes that are due readable.
  void Deliver();
  void AdvanceTo(int64_t local_ms);
  void BeginWait();
  int64_t LocalMilliseconds(int day_offset, dates::ClockTime time) const;

  ManualClock& clock_;
  std::function<void(ManualClock&)> on_advance_;
  std::string available_;
  std::multimap<int64_t, std::string> scripted_;  // by local milliseconds
  console::Screen presented_{};
  console::Screen presented_at_last_wait_{};
  int presents_ = 0, waits_ = 0, sleeps_ = 0;
  std::chrono::milliseconds slept_{0};
  long reads_since_wait_ = 0;
  std::vector<console::Reply> replies_;
  std::string signal_keys_, raised_;
  bool reports_escape_ = false;
  std::optional<std::chrono::milliseconds> escape_delay_;

  // The history: each change of the presented screen and each wait, at the
  // clock's local milliseconds.
  struct Shown {
    int64_t at_ms;
    console::Screen screen;
  };
  int64_t first_day_ms_;
  std::vector<Shown> shown_;
  std::vector<int64_t> wait_starts_;
  console::Screen blank_{};
};

}  // namespace test_support
