// The fake terminal: scripted bytes at their moments of the clock, a hook
// that moves the clock, and a wait that ends at the earliest of bytes,
// moment and timeout, or fails where nothing could end it.
#include "testing/fake_terminal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "dates/clock.h"
#include "dates/clock_time.h"
#include "testing/test_clock.h"

namespace test_support {
namespace {

using std::chrono::milliseconds;

TEST(FakeTerminal, OnAdvanceCanSetTheClockBack) {
  ManualClock clock(1996, 2, 5, 103000);
  FakeTerminal terminal(clock);
  int advances = 0;
  terminal.OnAdvance([&advances](ManualClock& c) {
    if (++advances == 2) c.SetTime(90000);
  });
  terminal.TypeAt(100000, "past");  // already due
  terminal.TypeAt(103005, "x");
  EXPECT_EQ(terminal.ReadAvailable(), "past");
  terminal.Wait(dates::NextSecondAfter(clock.Query()), std::nullopt);
  EXPECT_EQ(test_support::ReadClockTime(clock), 103001);
  terminal.Sleep(milliseconds(500));
  EXPECT_EQ(test_support::ReadClockTime(clock), 90000);
  EXPECT_EQ(terminal.ReadAvailable(), "");
  terminal.Wait(dates::NextMinuteAfter(clock.Query()), std::nullopt);
  EXPECT_EQ(test_support::ReadClockTime(clock), 90100);
  // Scripted bytes keep their moment of the clock.
  terminal.Wait(std::nullopt, std::nullopt);
  EXPECT_EQ(test_support::ReadClockTime(clock), 103005);
  EXPECT_EQ(terminal.ReadAvailable(), "x");
  EXPECT_EQ(advances, 4);
}

TEST(FakeTerminal, WaitEndsAtTheEarliestOfBytesDeadlineAndTimeout) {
  struct Case {
    std::optional<milliseconds> until;  // the deadline, from the start
    std::optional<milliseconds> timeout;
    std::optional<milliseconds> bytes_after;
    int64_t waited_ms;
    std::string_view read;
  };
  // The clock stands at 10:30:30.400.
  const Case cases[] = {
      {milliseconds(600), std::nullopt, std::nullopt, 600, ""},
      {milliseconds(29'600), std::nullopt, std::nullopt, 29'600, ""},
      {milliseconds(29'600), milliseconds(40), std::nullopt, 40, ""},
      {std::nullopt, milliseconds(40), milliseconds(10), 10, "k"},
      {milliseconds(600), std::nullopt, milliseconds(900), 600, ""},
      {std::nullopt, std::nullopt, milliseconds(5000), 5000, "k"},
      {milliseconds(600), std::nullopt, milliseconds(0), 0, "k"},
      // A deadline already passed ends the wait at once.
      {milliseconds(-300), std::nullopt, milliseconds(900), 0, ""},
  };
  for (const Case& c : cases) {
    ManualClock clock(1996, 2, 5, 103030);
    clock.Advance(milliseconds(400));
    FakeTerminal terminal(clock);
    if (c.bytes_after) terminal.TypeAfter(*c.bytes_after, "k");
    const int64_t start = clock.LocalMilliseconds();
    std::optional<console::Deadline> until;
    if (c.until) until = console::Deadline{milliseconds{start} + *c.until};
    terminal.Wait(until, c.timeout);
    EXPECT_EQ(clock.LocalMilliseconds() - start, c.waited_ms) << c.waited_ms;
    EXPECT_EQ(terminal.ReadAvailable(), c.read) << c.waited_ms;
  }
  ManualClock clock(1996, 2, 5, 103030);
  FakeTerminal terminal(clock);
  EXPECT_THROW(terminal.Wait(std::nullopt, std::nullopt), std::logic_error);
}

}  // namespace
}  // namespace test_support
