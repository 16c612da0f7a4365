// The printed tariff: the overview's grid, every call length below the
// other.
#include "answers/tariff_print.h"

#include <cassert>
#include <string>
#include <vector>

#include "answers/shown_day.h"
#include "answers/tariff_notes.h"
#include "screens/tariff_grid.h"
#include "tariff/clock_time.h"

namespace answers {
namespace {

// A piece of the column in force carries the mark in its first column where
// that is blank.
void Print(std::ostream& out, const std::vector<screens::GridRow>& rows, const TextStyle& style) {
  for (const screens::GridRow& row : rows) {
    TextLine line;
    for (const screens::GridPiece& piece : row) {
      std::string text = piece.cp437;
      if (piece.in_force && piece.takes_mark) {
        assert(text.front() == ' ');
        text.front() = '*';
      }
      line.Add(text, piece.in_force);
    }
    WriteLine(out, line, style);
  }
}

}  // namespace

void PrintTariff(std::ostream& out, const tariff::Tariff& tariff, const tariff::DayTable& table,
                 std::optional<tariff::Holiday> holiday, const TextStyle& style) {
  Print(out, screens::HeaderRows(tariff, table), style);
  Print(out, screens::IntervalRows(tariff, table), style);
  for (size_t length = 0; length < tariff::kCostLengths; ++length) {
    Print(out, screens::CostRows(tariff, table, length), style);
  }
  TextLine legend;
  legend.Add("* = Tarifzeit um " + tariff::FormatHourMinute(table.time) + " Uhr, " +
             DayText({table.kind, holiday}));
  WriteLine(out, legend, style);
  for (const std::string& note : TariffNotes(tariff, table.date.Day(), table.date.Day())) {
    WriteLine(out, TextLine().Add(note), style);
  }
}

}  // namespace answers
