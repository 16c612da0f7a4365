// Building the day's table: the columns of the schedule, each priced for
// every call length, and the one column in force.
#include "tariff/day_table.h"

#include "tariff/schedule.h"

namespace tariff {

// Lays out one day's schedule as priced columns and marks the one in force. The reading supplies
// both the date and the time, and EntryAt picks the entry in force once, before the loop, so the
// flag in the columns and the table's index agree.
DayTable MakeDayTable(const Tariff& tariff, DayKind kind, const dates::ClockReading& reading) {
  DayTable table;
  table.kind = kind;
  table.date = dates::DateOfReading(reading);
  table.time = dates::TimeOfReading(reading);
  const ScheduledDay& day = tariff.Day(kind);
  const int16_t entry_in_force = EntryAt(day, table.time);
  for (int16_t i = 1; i <= day.periods; ++i) {
    DayColumn column;
    column.start = day.schedule.Entry(i).start;
    // The last period also reads the entry after it, so the schedule must hold a closing entry
    // behind its periods.
    column.end = day.schedule.Entry(static_cast<int16_t>(i + 1)).start;
    column.period = day.schedule.Entry(i).period;
    column.in_force = i == entry_in_force;
    column.intervals = tariff.Intervals(kind, column.period);
    for (size_t length = 0; length < kCostLengths; ++length) {
      for (const TariffZone zone : kZones) {
        const int16_t units = UnitsForDuration(tariff.cost_minutes[length], column.intervals[zone]);
        column.charges[length][zone] = ChargeOf(tariff, units);
      }
    }
    table.columns.push_back(column);
  }
  // Entries count from 1 and columns from 0: at 10:30 on a workday entry 4 is column 3.
  table.in_force = static_cast<size_t>(entry_in_force - 1);
  return table;
}

}  // namespace tariff
