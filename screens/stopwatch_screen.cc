// The stopwatch's loop: one clock reading a second, from which the figures
// of that second are drawn and the wait for the next second is computed.
// Between seconds it blocks in the console's wait, so a key stops it at once
// and a new second shows as soon as it begins.
#include "screens/stopwatch_screen.h"

#include <optional>

#include "console/key.h"
#include "dates/clock_time.h"
#include "screens/stopwatch_box.h"
#include "screens/stopwatch_meters.h"
#include "tariff/day_table.h"

namespace screens {
namespace {

// The keys that a PC keyboard hands over as a 0 and a scan code (F1-F12,
// Shift+Tab, Ctrl+Space or Ctrl+@) count as two presses, as the help says:
// they stop the meter and close the screen at once. The cursor block, which
// it hands over as one code, counts once.
bool StopsAndCloses(const console::Key& key) {
  if (console::IsFunctionKey(key)) return true;
  return key.name == console::KeyName::Character &&
         (key.character == 0 || (key.character == '\t' && key.modifiers.shift));
}

}  // namespace

void StopwatchScreen(console::Console& console, dates::Clock& clock, const tariff::Tariff& tariff,
                     tariff::DayKind kind) {
  console.SetForeground(console::kColorBright);
  // One reading gives the start and the period the call opens in.
  const dates::ClockReading start = clock.Query();
  const tariff::DayTable table = tariff::MakeDayTable(tariff, kind, start);
  StopwatchCall call =
      StartStopwatchCall(tariff, kind, table.InForce().period, start, clock.SteadyMilliseconds());
  const uint8_t time_row = DrawStopwatchBox(console, tariff, table.InForce(), table.time);

  std::optional<dates::ClockTime> last_shown;
  for (;;) {
    // The second shown and the moment the wait ends come from this one
    // reading; a wait that ends early reads the same second again and waits
    // on.
    const dates::ClockReading reading = clock.Query();
    const dates::ClockTime now = dates::TimeOfReading(reading);
    if (now != last_shown) {
      last_shown = now;
      const int32_t seconds = ElapsedSeconds(call.timer, clock.SteadyMilliseconds());
      StepMeters(call, seconds, now);
      DrawStopwatchSecond(console, time_row, now, seconds, call);
    }
    if (console.KeyWaiting()) break;
    console.WaitForKeyOr(dates::NextSecondAfter(reading));
  }

  const console::Key stop = console.ReadKey();
  DrawStopwatchCloseHint(console);
  if (!StopsAndCloses(stop)) console.ReadKey();
}

}  // namespace screens
