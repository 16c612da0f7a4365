// The overview: the day's tariff periods as columns, the one in force
// highlighted, the seconds one unit buys and two tables of call charges.
#pragma once

#include <cstdint>

#include "console/console.h"
#include "tariff/day_table.h"
#include "tariff/tables.h"

namespace screens {

// Draws the whole overview of `table` from a cleared screen, rows 1 to 25:
// the header and the seconds per unit, then the charges of the call length
// `cost_page` (an index into the tariff's cost_minutes) and of the next one,
// wrapping after the last. The legend names the kind of day W switches to.
// REQUIRES: 0 <= cost_page <= tariff.LastCostPage().
void OverviewScreen(console::Console& console, const tariff::Tariff& tariff,
                    const tariff::DayTable& table, int16_t cost_page);

}  // namespace screens
