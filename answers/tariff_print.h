// The day's tariff as text for a shell, a script or a document (--print):
// the overview's grid with date and time, its period columns, the seconds
// per unit and the charges for all six call lengths at once, so that
// nothing needs paging. The column of the period in force is marked with a
// "*" in front of its times and figures, and in colour where the style has
// it. The legend below says which day schedule is shown, naming the
// holiday it follows from, and the notes after it which tariff
// (tariff_notes.h). Lines are at most 80 columns.
#pragma once

#include <optional>
#include <ostream>

#include "tariff/day_table.h"
#include "tariff/holidays.h"
#include "tariff/tables.h"
#include "text/plain_text.h"

namespace answers {

// `holiday`: the holiday that the table's schedule follows from, if any.
void PrintTariff(std::ostream& out, const tariff::Tariff& tariff, const tariff::DayTable& table,
                 std::optional<tariff::Holiday> holiday, const text::TextStyle& style);

}  // namespace answers
