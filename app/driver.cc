// The program driver. The overview stays on screen between redraws; the
// wait blocks in the console until a key is waiting or the next minute
// begins, so a key acts at once and the new minute shows as it comes.
#include "app/driver.h"

#include <array>

#include "screens/overview_screen.h"
#include "screens/stopwatch_screen.h"
#include "screens/title_banner.h"
#include "tariff/calendar.h"
#include "tariff/clock_time.h"
#include "tariff/day_table.h"

namespace app {
namespace {

constexpr int kExitStatus = 0;

struct KeyCommand {
  uint8_t key;
  Command command;
};

constexpr std::array<KeyCommand, 6> kCommands = {{
    {27, Command::Quit},
    {'W', Command::ToggleDay},
    {'w', Command::ToggleDay},
    {' ', Command::NextPage},
    {'S', Command::Stopwatch},
    {'s', Command::Stopwatch},
}};

int32_t MinuteNow(tariff::Clock& clock) { return tariff::ReadClockTime(clock) / 100; }

// Blocks until a key is waiting or the minute differs from `reference`;
// true when a key is waiting. The keyboard is asked first and the clock only
// when no key is waiting, and once more after the minute has turned, so a
// key that came with the new minute is still taken as a key.
bool AwaitKeyOrMinute(console::Console& console, tariff::Clock& clock, int32_t reference) {
  while (!console.KeyWaiting() && MinuteNow(clock) == reference) {
    console.WaitForKeyOr(console::Moment::NextMinute);
  }
  return console.KeyWaiting();
}

}  // namespace

Command CommandForKey(uint8_t character) {
  for (const KeyCommand& entry : kCommands) {
    if (entry.key == character) return entry.command;
  }
  return Command::None;
}

Next WaitAndDispatch(console::Console& console, tariff::Clock& clock, Program& program) {
  const int32_t reference = MinuteNow(clock);
  for (;;) {
    if (!AwaitKeyOrMinute(console, clock, reference)) return Next::Redraw;
    switch (CommandForKey(console.ReadKey())) {
      case Command::Quit:
        return Next::Quit;
      case Command::ToggleDay:
        program.choices.day_kind = tariff::OtherKind(program.choices.day_kind);
        return Next::Redraw;
      case Command::NextPage:
        program.choices.cost_page = PageAfterNext(program.tariff, program.choices.cost_page);
        return Next::Redraw;
      case Command::Stopwatch:
        screens::StopwatchScreen(console, clock, program.tariff, program.choices.day_kind);
        return Next::Redraw;
      case Command::None:
        break;
    }
  }
}

int RunProgram(console::Console& console, tariff::Clock& clock, const tariff::Tariff& tariff,
               std::optional<tariff::DayKind> day_kind) {
  screens::TitleBanner(console);
  Program program{tariff, {}};
  program.choices.day_kind =
      day_kind.value_or(tariff::KindOfDay(tariff, tariff::ReadDate(clock)));
  do {
    // One reading of the clock for the whole redraw.
    const tariff::DayTable table =
        tariff::MakeDayTable(tariff, program.choices.day_kind, clock.Query());
    screens::OverviewScreen(console, tariff, table, program.choices.cost_page);
  } while (WaitAndDispatch(console, clock, program) == Next::Redraw);
  return kExitStatus;
}

}  // namespace app
