// The stopwatch: meters a running call unit by unit in all four zones.
#pragma once

#include "console/console.h"
#include "tariff/clock.h"
#include "tariff/tables.h"

namespace screens {

// Draws its box over the overview and meters a call from now, second by
// second, until a key stops it; a further key closes it. The call is
// charged by the schedule of `kind` throughout, as the overview showed it
// when S was pressed. The call time is what the steady clock says
// has passed; the start, the time shown and the period of each new unit come
// from the wall clock.
//
// The "Dauer" cell shows HH:MM:SS and the seconds in brackets, "(999
// Sekunden)", from 10,000 s on as "(10000 Sek.)", and from 100,000 s on the
// hours, minutes and seconds alone, as many hour digits as needed; the frame
// stays closed at every length. The unit and DM
// cells grow into their blank margins and stay inside the frame for calls of
// up to 9,999,999 units (three years at the shortest unit); a rest more than
// 99.9 s behind shows as -99.9.
void StopwatchScreen(console::Console& console, tariff::Clock& clock, const tariff::Tariff& tariff,
                     tariff::DayKind kind);

}  // namespace screens
