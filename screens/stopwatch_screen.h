// The stopwatch: meters a running call unit by unit in all four zones.
#pragma once

#include "console/console.h"
#include "tariff/clock.h"
#include "tariff/schedule.h"

namespace screens {

// Draws its box over the overview and meters a call from now, second by
// second, until a key stops it; a further key closes it. Uses the schedule
// the last overview installed.
void StopwatchScreen(console::Console& console, tariff::Clock& clock,
                     const tariff::Schedule& schedule);

}  // namespace screens
