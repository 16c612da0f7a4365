// The day's tariff as one value: built once from the tariff, the kind of day
// and one clock reading, and then only laid out (the overview, the
// stopwatch's opening rows, the printed tariff, its JSON). Because it is
// made from a single reading, exactly one column is in force, whatever the
// clock does while a screen is drawn.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "dates/clock.h"
#include "dates/clock_time.h"
#include "tariff/calendar.h"
#include "tariff/charges.h"
#include "tariff/tables.h"

namespace tariff {

// One period of the day's schedule.
struct DayColumn {
  dates::ClockTime start = 0;
  dates::ClockTime end = 0;  // the next entry's start; 240000 for the last
  TariffPeriod period = TariffPeriod::Mondschein;
  bool in_force = false;
  PerZone<int16_t> intervals{};  // half-seconds a unit buys, by zone
  // What a call of each of the tariff's call lengths costs, by zone; the
  // lengths are those of Tariff::cost_minutes, in that order.
  std::array<PerZone<Charge>, kCostLengths> charges{};
};

struct DayTable {
  DayKind kind = DayKind::Workday;
  dates::CalendarDay date;         // of the reading; all zeros when it failed
  dates::ClockTime time = 0;       // of the reading, seconds included; 0 when it failed
  std::vector<DayColumn> columns;  // one per period, in the order of the day
  size_t in_force = 0;             // the index of the one column in force

  const DayColumn& InForce() const { return columns[in_force]; }
};

// The schedule of `kind` at the moment of `reading`. A failed reading counts
// as midnight, as the clock's readers take it.
DayTable MakeDayTable(const Tariff& tariff, DayKind kind, const dates::ClockReading& reading);

}  // namespace tariff
