// The program driver: start-up, the main loop that redraws the overview and
// waits, and the dispatch of the command keys.
#pragma once

#include <cstdint>
#include <optional>

#include "app/choices.h"
#include "console/console.h"
#include "console/key.h"
#include "dates/clock.h"
#include "tariff/tables.h"

namespace app {

// The values that live for the whole run: the tariff shown and the choices
// the keys make.
struct Program {
  const tariff::Tariff& tariff;
  Choices choices;
};

// What a key read in the overview asks for.
enum class Command { None, Quit, ToggleDay, NextPage, Stopwatch };

// The command of a key: the whole key is looked up, so Alt+W, Ctrl with a
// key and the Delete key are none.
Command CommandForKey(const console::Key& key);

// What the overview does next once its wait is over.
enum class Next { Redraw, Quit };

// Waits until a key or `next_minute`, without spinning, and acts on the
// key. Keys that are not commands are read and passed over; the wait goes
// on, still ending at `next_minute`. A wait that ends otherwise (the minute,
// a signal, the clock set) asks for a redraw.
Next WaitAndDispatch(console::Console& console, dates::Clock& clock, Program& program,
                     dates::SystemTime next_minute);

// Runs the program on `console` with `tariff` until Esc; returns the exit
// status (0). The schedule at start is that of `day_kind`, or that of
// today's date when unset.
int RunProgram(console::Console& console, dates::Clock& clock, const tariff::Tariff& tariff,
               std::optional<tariff::DayKind> day_kind = std::nullopt);

}  // namespace app
