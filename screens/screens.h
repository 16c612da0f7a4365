// The three full-screen views. They draw only through the console and read
// the clock only through the clock seam.
#pragma once

#include "console/console.h"
#include "tariff/clock.h"
#include "tariff/cost_page.h"
#include "tariff/schedule.h"

namespace screens {

// The framed banner in the middle of a cleared screen, shown for 2 seconds.
void TitleBanner(console::Console& console);

// Installs the schedule of choices.IsWorkday and draws the whole overview.
void OverviewScreen(console::Console& console, tariff::Clock& clock, tariff::Schedule& schedule,
                    const tariff::Choices& choices);

// Meters a call over the overview until a key stops it and a further key
// closes it. Uses the schedule the last overview installed.
void StopwatchScreen(console::Console& console, tariff::Clock& clock,
                     const tariff::Schedule& schedule);

}  // namespace screens
