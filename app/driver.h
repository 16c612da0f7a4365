// The program driver: start-up, the main loop that redraws the overview and
// waits, and the dispatch of the command keys.
#pragma once

#include "console/console.h"
#include "tariff/clock.h"
#include "tariff/cost_page.h"

namespace app {

// True on Monday to Friday (day of week 1 to 5).
bool IsWorkdayToday(tariff::Clock& clock);

// Runs the program on `console` until Esc; returns the exit status (0).
int RunProgram(console::Console& console, tariff::Clock& clock);

}  // namespace app
