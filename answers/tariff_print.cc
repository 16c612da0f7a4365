// The printed tariff: the overview's grid, every call length below the
// other.
#include "answers/tariff_print.h"

#include <cassert>
#include <string>
#include <vector>

#include "dates/clock_time.h"
#include "layout/tariff_grid.h"
#include "wording/shown_day.h"
#include "wording/tariff_notes.h"

namespace answers {
namespace {

// A piece of the column in force carries the mark in its first column where
// that is blank.
void Print(std::ostream& out, const std::vector<layout::GridRow>& rows,
           const text::TextStyle& style) {
  for (const layout::GridRow& row : rows) {
    text::TextLine line;
    for (const layout::GridPiece& piece : row) {
      std::string text = piece.cp437;
      if (piece.in_force && piece.takes_mark) {
        assert(text.front() == ' ');
        text.front() = '*';
      }
      line.Add(text, piece.in_force);
    }
    text::WriteLine(out, line, style);
  }
}

}  // namespace

void PrintTariff(std::ostream& out, const tariff::Tariff& tariff, const tariff::DayTable& table,
                 std::optional<tariff::Holiday> holiday, const text::TextStyle& style) {
  Print(out, layout::HeaderRows(table), style);
  Print(out, layout::IntervalRows(tariff, table), style);
  for (size_t length = 0; length < tariff::kCostLengths; ++length) {
    Print(out, layout::CostRows(tariff, table, length), style);
  }
  text::TextLine legend;
  legend.Add("* = Tarifzeit um " + dates::FormatHourMinute(table.time) + " Uhr, " +
             wording::DayText({table.kind, holiday}));
  text::WriteLine(out, legend, style);
  for (const std::string& note : wording::TariffNotes(tariff, table.date, table.date)) {
    text::WriteLine(out, text::TextLine().Add(note), style);
  }
}

}  // namespace answers
