// The day's tariff as text for a shell, a script or a document (--print):
// the overview's header with date and time, its period columns, the seconds
// per unit and the charges for all six call lengths at once, so that
// nothing needs paging. The column of the period in force is marked with a
// "*" in front of its times and figures, and in colour where the style has
// it. Lines are at most 77 columns.
#pragma once

#include <ostream>

#include "app/plain_text.h"
#include "tariff/clock.h"
#include "tariff/tables.h"

namespace app {

// `tariff` at the moment `clock` reads, with the workday or the weekend
// schedule. The clock is asked several times; a clock that stands still
// gives one consistent moment.
void PrintTariff(std::ostream& out, const tariff::Tariff& tariff, tariff::Clock& clock,
                 bool is_workday, const TextStyle& style);

}  // namespace app
