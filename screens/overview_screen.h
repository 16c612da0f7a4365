// The overview: the day's tariff periods as columns, the one in force
// highlighted, the seconds one unit buys and two tables of call charges.
#pragma once

#include "console/console.h"
#include "tariff/clock.h"
#include "tariff/cost_page.h"
#include "tariff/schedule.h"

namespace screens {

// Installs the schedule of choices.IsWorkday and draws the whole overview
// from a cleared screen, rows 1 to 25.
void OverviewScreen(console::Console& console, tariff::Clock& clock, tariff::Schedule& schedule,
                    const tariff::Choices& choices);

}  // namespace screens
