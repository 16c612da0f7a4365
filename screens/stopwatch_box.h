// The stopwatch's box as it is drawn: the frame with the period in force,
// the start and the zones, then each second the time, the "Dauer" cell and
// every zone's Takt, rest, units and charge.
//
// The "Dauer" cell shows HH:MM:SS and the seconds in brackets, "(999
// Sekunden)", from 10,000 s on as "(10000 Sek.)", and from 100,000 s on the
// hours, minutes and seconds alone, as many hour digits as needed; the frame
// stays closed at every length. The unit and DM cells grow into their blank
// margins and stay inside the frame for calls of up to 9,999,999 units
// (three years at the shortest unit); a rest more than 99.9 s behind shows
// as -99.9.
#pragma once

#include <cstdint>

#include "console/console.h"
#include "dates/clock_time.h"
#include "screens/stopwatch_meters.h"
#include "tariff/day_table.h"
#include "tariff/tables.h"

namespace screens {

// Draws the frame for a call that starts at `start` in `column`'s period,
// with the hint to stop it; returns the row of the time cells.
uint8_t DrawStopwatchBox(console::Console& out, const tariff::Tariff& tariff,
                         const tariff::DayColumn& column, dates::ClockTime start);

// The figures of `call` at `now` of the wall clock, `seconds` into it.
void DrawStopwatchSecond(console::Console& out, uint8_t time_row, dates::ClockTime now,
                         int32_t seconds, const StopwatchCall& call);

// The hint once the meter has stopped: a further key closes the box.
void DrawStopwatchCloseHint(console::Console& out);

}  // namespace screens
