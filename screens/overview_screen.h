// The overview: the day's tariff periods as columns, the one in force
// highlighted, the seconds one unit buys and two tables of call charges.
#pragma once

#include "console/console.h"
#include <cstdint>

#include "tariff/clock.h"
#include "tariff/schedule.h"
#include "tariff/tables.h"

namespace screens {

// What the keys have chosen for the overview: the kind of day whose schedule
// it shows, and the index into the tariff's call lengths of its first cost
// table (the second shows the next one, wrapping after the last).
struct OverviewChoice {
  bool is_workday = false;
  int16_t cost_page = 0;
};

// Installs the tariff's schedule for the kind of day chosen and draws the
// whole overview from a cleared screen, rows 1 to 25.
// REQUIRES: 0 <= choice.cost_page <= tariff.LastCostPage().
void OverviewScreen(console::Console& console, tariff::Clock& clock, const tariff::Tariff& tariff,
                    tariff::Schedule& schedule, OverviewChoice choice);

}  // namespace screens
