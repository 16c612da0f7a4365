// The stopwatch: meters a running call unit by unit in all four zones.
#pragma once

#include "console/console.h"
#include "dates/clock.h"
#include "tariff/tables.h"

namespace screens {

// Draws its box over the overview and meters a call from now, second by
// second, until a key stops it; a further key closes it. The call is
// charged by the schedule of `kind` throughout, as the overview showed it
// when S was pressed. The call time is what the steady clock says
// has passed; the start, the time shown and the period of each new unit come
// from the wall clock (stopwatch_box.h: what the box shows).
void StopwatchScreen(console::Console& console, dates::Clock& clock, const tariff::Tariff& tariff,
                     tariff::DayKind kind);

}  // namespace screens
