// The program driver. The overview stays on screen between redraws; the
// wait blocks in the console until a key is waiting or the next minute
// begins, so a key acts at once and the new minute shows as it comes. Any
// other end of the wait (a signal, the clock set) redraws from a new
// reading too: that is what a clock set needs, and a redraw of an unchanged
// screen sends nothing to the terminal.
#include "app/driver.h"

#include <array>

#include "dates/clock_time.h"
#include "screens/overview_screen.h"
#include "screens/stopwatch_screen.h"
#include "screens/title_banner.h"
#include "tariff/calendar.h"
#include "tariff/day_table.h"

namespace app {
namespace {

constexpr int kExitStatus = 0;

struct KeyCommand {
  console::Key key;
  Command command;
};

constexpr std::array<KeyCommand, 6> kCommands = {{
    {console::NamedKey(console::KeyName::Escape), Command::Quit},
    {console::CharacterKey('W'), Command::ToggleDay},
    {console::CharacterKey('w'), Command::ToggleDay},
    {console::CharacterKey(' '), Command::NextPage},
    {console::CharacterKey('S'), Command::Stopwatch},
    {console::CharacterKey('s'), Command::Stopwatch},
}};

}  // namespace

Command CommandForKey(const console::Key& key) {
  for (const KeyCommand& entry : kCommands) {
    if (entry.key == key) return entry.command;
  }
  return Command::None;
}

Next WaitAndDispatch(console::Console& console, dates::Clock& clock, Program& program,
                     dates::SystemTime next_minute) {
  for (;;) {
    // The keyboard is asked first, which presents the screen before the
    // terminal's replies are read, and once more after the wait, so that a
    // key that came with the new minute is still taken as a key.
    if (!console.KeyWaiting()) {
      console.WaitForKeyOr(next_minute);
      if (!console.KeyWaiting()) return Next::Redraw;
    }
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

int RunProgram(console::Console& console, dates::Clock& clock, const tariff::Tariff& tariff,
               std::optional<tariff::DayKind> day_kind) {
  screens::TitleBanner(console);
  Program program{tariff, {}};
  program.choices.day_kind = day_kind.value_or(tariff::KindOfDay(tariff, dates::ReadDate(clock)));
  for (;;) {
    // One reading of the clock for the whole redraw: the table shows its
    // minute and the wait ends when the next one begins, so that a minute
    // that turns while the clock is read cannot stay on the screen.
    const dates::ClockReading reading = clock.Query();
    const tariff::DayTable table = tariff::MakeDayTable(tariff, program.choices.day_kind, reading);
    screens::OverviewScreen(console, tariff, table, program.choices.cost_page);
    if (WaitAndDispatch(console, clock, program, dates::NextMinuteAfter(reading)) == Next::Quit) {
      return kExitStatus;
    }
  }
}

}  // namespace app
