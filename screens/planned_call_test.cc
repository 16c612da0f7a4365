// A planned call costs what the stopwatch shows after the same time from the
// same start: one table of calls drives both, the stopwatch on a scripted
// terminal and clock.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "base/text.h"
#include "console/console.h"
#include "screens/overview_screen.h"
#include "screens/stopwatch_screen.h"
#include "tariff/call_plan.h"
#include "tariff/charges.h"
#include "testing/fake_terminal.h"
#include "testing/test_clock.h"
#include "text/cp437.h"
#include "text/number_text.h"

namespace screens {
namespace {

using test_support::FakeTerminal;
using test_support::ManualClock;

using std::chrono::milliseconds;

struct Call {
  const char* what;
  int year;
  unsigned month, day;
  tariff::DayKind kind;
  dates::ClockTime start;
  int32_t seconds;
  // The wall clock jumps from jump_at to jump_to (summer time); 0, 0 for none.
  dates::ClockTime jump_at, jump_to;
  size_t changes_of_period;
};

const Call kCalls[] = {
    {"within Vormittag", 1996, 2, 5, tariff::DayKind::Workday, 101500, 20 * 60, 0, 0, 0},
    {"across 18:00", 1996, 2, 5, tariff::DayKind::Workday, 175000, 25 * 60, 0, 0, 1},
    {"across midnight", 1996, 2, 5, tariff::DayKind::Workday, 235500, 10 * 60, 0, 0, 0},
    {"across 02:00", 1996, 2, 6, tariff::DayKind::Workday, 15800, 5 * 60, 0, 0, 1},
    {"weekend, across 21:00", 1996, 2, 10, tariff::DayKind::Weekend, 205000, 15 * 60, 0, 0, 1},
    {"across the change to summer time", 1996, 3, 31, tariff::DayKind::Weekend, 15500, 10 * 60, 20000, 30000, 0},
    {"summer time on the workday schedule", 1996, 3, 31, tariff::DayKind::Workday, 15500, 10 * 60, 20000, 30000,
     1},
};

// The wall clock of the call, as the scripted clock of the stopwatch shows it.
tariff::TimeOfDayAt WallClockOf(const Call& call) {
  const int32_t start = dates::ClockToSeconds(call.start);
  const int32_t jump_at = dates::ClockToSeconds(call.jump_at);
  const int32_t shift = dates::ClockToSeconds(call.jump_to) - jump_at;
  const bool jumps = call.jump_at != call.jump_to;
  return [=](int32_t elapsed) {
    int32_t t = start + elapsed;
    if (jumps && t >= jump_at) t += shift;
    return dates::SecondsToClockTime(t % 86'400);
  };
}

// The planner's answer for the call.
tariff::CallPlan PlanOf(const Call& call) {
  return tariff::PlanCall(tariff::kTariff1996, call.kind, call.seconds, WallClockOf(call));
}

// The stopwatch run for `call.seconds` and stopped then: its screen.
console::Screen StopwatchAfter(const Call& call) {
  ManualClock clock(call.year, call.month, call.day, call.start);
  FakeTerminal terminal(clock);
  console::Console console(terminal);
  const tariff::Tariff& tariff = tariff::kTariff1996;
  OverviewScreen(console, tariff, tariff::MakeDayTable(tariff, call.kind, clock.Query()), 0);

  const auto stop_in = [&terminal](int32_t seconds) {
    terminal.TypeAfter(milliseconds(seconds * 1000 + 500), "x");
    terminal.TypeAfter(milliseconds(seconds * 1000 + 1000), "y");
  };
  if (call.jump_at == call.jump_to) {
    stop_in(call.seconds);
  } else {
    // Keys are scripted on the wall clock, so after the jump from its new place.
    terminal.OnAdvance([&call, &stop_in, jumped = false](ManualClock& c) mutable {
      if (jumped || test_support::ReadClockTime(c) != call.jump_at) return;
      jumped = true;
      c.SetTime(call.jump_to);
      stop_in(call.seconds -
              (dates::ClockToSeconds(call.jump_at) - dates::ClockToSeconds(call.start)));
    });
  }
  StopwatchScreen(console, clock, tariff, call.kind);
  return console.screen();
}

std::string Columns(const console::Screen& screen, int row, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) {
    text += text::ToUtf8(screen.At(column, row).character);
  }
  return text;
}

TEST(PlannedCall, CostsWhatTheStopwatchShowsAfterTheSameTime) {
  for (const Call& call : kCalls) {
    SCOPED_TRACE(call.what);
    const tariff::CallPlan plan = PlanOf(call);
    const console::Screen shown = StopwatchAfter(call);

    ASSERT_EQ(std::stoi(Columns(shown, 10, 49, 55)), call.seconds)
        << "the stopwatch stopped after " << Columns(shown, 10, 39, 62);
    for (const tariff::TariffZone zone : tariff::kZones) {
      const int row = 14 + static_cast<int>(zone);
      const tariff::Charge& planned = plan.zones[zone];
      EXPECT_EQ(base::TrimBlanks(Columns(shown, row, 45, 51)), std::to_string(planned.units))
          << "zone " << static_cast<int>(zone);
      EXPECT_EQ(base::TrimBlanks(Columns(shown, row, 53, 61)), text::DmText(planned.pfennig, '.'))
          << "zone " << static_cast<int>(zone);
    }
  }
}

// The table is worth something only if its calls do cross the tariff's
// changes: the plans of the crossing calls record them.
TEST(PlannedCall, TheCrossingCallsChangePeriod) {
  for (const Call& call : kCalls) {
    SCOPED_TRACE(call.what);
    const tariff::CallPlan plan = PlanOf(call);
    EXPECT_EQ(plan.changes.size(), call.changes_of_period);
  }
}

}  // namespace
}  // namespace screens
