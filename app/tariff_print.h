// The day's tariff as text for a shell, a script or a document (--print):
// the overview's grid with date and time, its period columns, the seconds
// per unit and the charges for all six call lengths at once, so that
// nothing needs paging. The column of the period in force is marked with a
// "*" in front of its times and figures, and in colour where the style has
// it. Lines are at most 77 columns.
#pragma once

#include <ostream>

#include "app/plain_text.h"
#include "tariff/day_table.h"
#include "tariff/tables.h"

namespace app {

void PrintTariff(std::ostream& out, const tariff::Tariff& tariff, const tariff::DayTable& table,
                 const TextStyle& style);

}  // namespace app
