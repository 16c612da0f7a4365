// The printed tariff: the overview's grid, every cost length below the
// other. The figures come from the same charge functions as the screen's.
#include "app/tariff_print.h"

#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/cp437.h"
#include "tariff/charges.h"
#include "tariff/clock_time.h"
#include "tariff/schedule.h"
#include "tariff/tables.h"

namespace app {
namespace {

using console::operator""_cp437;

// The weekday number is the table index as it stands, so it must lie within DayAbbreviations.
std::string_view DayName(uint16_t day_of_week) { return tariff::DayAbbreviations[day_of_week]; }

// References only, so everything named here must outlive the printing. The row functions take this
// one bundle, and through it all use the same schedule.
struct Print {
  std::ostream& out;
  const tariff::Tariff& tariff;
  const TextStyle& style;
  tariff::Clock& clock;
  const tariff::Schedule& schedule;

  // Periods are counted from 1, so the loops over columns run from 1 up to and including this
  // number.
  int16_t PeriodCount() const { return schedule.PeriodCount(); }
  const tariff::ScheduleEntry& Entry(int16_t i) const { return schedule.ActiveSchedule().Entry(i); }
  bool InForce(int16_t i) const { return tariff::IsPeriodActive(schedule, i, clock); }
  void Write(const TextLine& line) const { WriteLine(out, line, style); }
};

// A cell of the column in force carries the mark in its first column,
// which is blank in every cell that has room for it.
std::string Marked(std::string cell, bool in_force) {
  if (in_force) {
    // The cell must not be empty. Overwriting the blank instead of inserting the mark keeps the
    // width: " 09:00  " becomes "*09:00  ".
    assert(cell.front() == ' ');
    cell.front() = '*';
  }
  return cell;
}

// The label piece is 13 columns and a joint, each period piece 8 and a joint, so a line takes 14 +
// 9 * periods columns: 77 for seven periods. Cells in the rows must keep these widths or the
// vertical lines break.
void Separator(const Print& print, std::string_view label_piece, std::string_view period_piece) {
  TextLine line;
  line.Add(label_piece);
  for (int16_t i = 1; i <= print.PeriodCount(); ++i) line.Add(period_piece);
  print.Write(line);
}

void SingleSeparator(const Print& print) {
  Separator(print, "─────────────┼"_cp437, "────────┼"_cp437);
}

// Two rows share the columns: date above time on the left, each period's start above its end on
// the right.
void Header(const Print& print) {
  const tariff::Date date = tariff::ReadDate(print.clock);
  TextLine dates;
  dates.Add(" ")
      .Add(DayName(date.day_of_week))
      .Add(" " + tariff::TwoDigits(date.day) + "." + tariff::TwoDigits(date.month) + "." +
           tariff::TwoDigits(static_cast<uint16_t>(date.year % 100)))
      .Add(" │"_cp437);
  TextLine times;
  times.Add("  " + tariff::FormatHourMinute(tariff::ReadClockTime(print.clock)))
      .Add(" Uhr  │"_cp437);
  for (int16_t i = 1; i <= print.PeriodCount(); ++i) {
    const bool in_force = print.InForce(i);
    dates.Add(Marked(" " + tariff::FormatHourMinute(print.Entry(i).start) + "  ", in_force),
              in_force)
        .Add("│"_cp437);
    // A period ends where the next begins, so the last column reads the entry one past
    // PeriodCount(), which the schedule must provide.
    const tariff::ScheduleEntry& next = print.Entry(static_cast<int16_t>(i + 1));
    times.Add(Marked(" - " + tariff::FormatHourMinute(next.start), in_force), in_force)
        .Add("│"_cp437);
  }
  print.Write(dates);
  print.Write(times);
  SingleSeparator(print);
}

void LabelRow(const Print& print, std::string_view label) {
  TextLine line;
  line.Add("  ").Add(label).Add(" │"_cp437);
  for (int16_t i = 1; i <= print.PeriodCount(); ++i) {
    // The names get no star, only the in-force flag for the style, and are added unpadded, so they
    // must fill the 8 columns themselves.
    line.Add(print.tariff.PeriodName(print.Entry(i).period), print.InForce(i)).Add("│"_cp437);
  }
  print.Write(line);
  SingleSeparator(print);
}

// The four zone rows; `cell` gives a cell's number from the zone's unit
// interval in the column's period.
template <typename CellValue>
void ZoneRows(const Print& print, int16_t decimals, CellValue cell) {
  // The cast relies on the zones being numbered from 0 without gaps.
  for (int z = 0; z < tariff::kZoneCount; ++z) {
    const auto zone = static_cast<tariff::TariffZone>(z);
    TextLine line;
    line.Add("  ").Add(print.tariff.ZoneName(zone)).Add(" │"_cp437);
    for (int16_t i = 1; i <= print.PeriodCount(); ++i) {
      const bool in_force = print.InForce(i);
      const double value = cell(print.tariff.Interval(zone, print.Entry(i).period));
      line.Add(Marked(console::FormatDecimal(value, 8, decimals), in_force), in_force)
          .Add("│"_cp437);
    }
    print.Write(line);
  }
}

void UnitIntervalBlock(const Print& print) {
  LabelRow(print, "Sec./Einh.");
  // Intervals are stored in half seconds: 23 gives 11.5. Dividing by 2.0 rather than 2 keeps the
  // half, and one decimal shows it exactly.
  ZoneRows(print, 1, [](int16_t interval) { return interval / 2.0; });
  Separator(print, "═════════════╪"_cp437, "════════╪"_cp437);
}

void CostBlock(const Print& print, int16_t minutes) {
  LabelRow(print, "DM/" + console::FormatNumber(minutes, 2) + " Min.");
  // The stored interval is passed on in half seconds. Units come first, then their price: 16 units
  // make 1.92 DM.
  ZoneRows(print, 2, [&print, minutes](int16_t interval) {
    return tariff::CostInDM(print.tariff, tariff::UnitsForDuration(minutes, interval));
  });
  SingleSeparator(print);
}

}  // namespace

void PrintTariff(std::ostream& out, const tariff::Tariff& tariff, tariff::Clock& clock,
                 bool is_workday, const TextStyle& style) {
  tariff::Schedule schedule;
  // This must come before any row is written, because the period count and entries are read from
  // the selected schedule. The caller's is_workday decides it, not the date in the header.
  schedule.SelectSchedule(tariff, is_workday);
  const Print print{out, tariff, style, clock, schedule};
  Header(print);
  UnitIntervalBlock(print);
  for (const int16_t minutes : tariff.cost_minutes) CostBlock(print, minutes);
  TextLine legend;
  legend.Add("* = Tarifzeit um " + tariff::FormatHourMinute(tariff::ReadClockTime(clock)) +
             " Uhr, " + (is_workday ? "Werktagstarif" : "Wochenendtarif"));
  print.Write(legend);
}

}  // namespace app
