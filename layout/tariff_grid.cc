// Laying out the day's table as rows of pieces.
#include "layout/tariff_grid.h"

#include <cassert>
#include <string_view>

#include "dates/clock_time.h"
#include "dates/day_names.h"
#include "layout/tariff_labels.h"
#include "tariff/charges.h"
#include "text/cp437.h"
#include "text/number_text.h"

namespace layout {
namespace {

using text::operator""_cp437;

// Turns a day's table into rows of code page 437 pieces, to be written from left to right. Each
// public function builds its own block of rows from the table it is given, and nothing is kept
// between calls. The interval and cost blocks share the helpers for label and zone rows and differ
// in the callback that supplies the figures. A period's text and the border after it are separate
// pieces, so the highlight covers the text and leaves the border in the normal colour.
GridPiece Plain(std::string text) { return {std::move(text), false, false, 0}; }

// A cell of `column`: in the period's colour while it is in force.
GridPiece Cell(const tariff::DayColumn& column, std::string text, bool takes_mark) {
  // The colour is filled in for every column; in_force tells the writer whether to use it.
  return {std::move(text), column.in_force, takes_mark, PeriodColour(column.period)};
}

// The label column's piece, then one piece per period.
GridRow Separator(const tariff::DayTable& table, std::string_view label_piece,
                  std::string_view period_piece) {
  GridRow row{Plain(std::string(label_piece))};
  for (size_t i = 0; i < table.columns.size(); ++i) row.push_back(Plain(std::string(period_piece)));
  return row;
}

GridRow SingleSeparator(const tariff::DayTable& table) {
  return Separator(table, "─────────────┼"_cp437, "────────┼"_cp437);
}

// The period names under a label of 10 columns.
void AddLabelRows(std::vector<GridRow>& rows, const tariff::Tariff& tariff,
                  const tariff::DayTable& table, std::string_view label) {
  // A longer label is cut to 10 characters but a shorter one is not padded, so it would pull the
  // borders left: 2 blanks, 10 of label and 2 for the border make 14.
  GridRow row{Plain("  " + std::string(label.substr(0, 10)) + std::string(" │"_cp437))};
  for (const tariff::DayColumn& column : table.columns) {
    // Takes no mark, because a name such as "Freizeit" fills all 8 columns and leaves no blank in
    // front.
    row.push_back(Cell(column, PeriodLabel(tariff, column.period), false));
    row.push_back(Plain(std::string("│"_cp437)));
  }
  rows.push_back(std::move(row));
  rows.push_back(SingleSeparator(table));
}

// The width of a figure's cell, a blank in front left for the mark.
constexpr int16_t kFigureWidth = 8;

// The four zone rows; `cell_text` gives a column's text for a zone.
template <typename CellText>
void AddZoneRows(std::vector<GridRow>& rows, const tariff::Tariff& tariff,
                 const tariff::DayTable& table, CellText cell_text) {
  for (const tariff::TariffZone zone : tariff::kZones) {
    GridRow row{Plain("  " + ZoneLabel(tariff, zone) + std::string(" │"_cp437))};
    for (const tariff::DayColumn& column : table.columns) {
      row.push_back(Cell(column, cell_text(column, zone), true));
      row.push_back(Plain(std::string("│"_cp437)));
    }
    rows.push_back(std::move(row));
  }
}

}  // namespace

std::vector<GridRow> HeaderRows(const tariff::DayTable& table) {
  const dates::CalendarDay& date = table.date;
  GridRow dates{Plain(" " + std::string(dates::DayAbbreviation(dates::DayOfWeek(date))) + " " +
                      dates::TwoDigits(date.day) + "." + dates::TwoDigits(date.month) + "." +
                      dates::TwoDigits(static_cast<uint16_t>(date.year % 100)) +
                      std::string(" │"_cp437))};
  GridRow times{Plain("  " + dates::FormatHourMinute(table.time) + std::string(" Uhr  │"_cp437))};
  for (const tariff::DayColumn& column : table.columns) {
    // Only 6 columns can light up here; the two blanks that fill the cell to 8 belong to the
    // border's piece.
    dates.push_back(Cell(column, " " + dates::FormatHourMinute(column.start), true));
    dates.push_back(Plain(std::string("  │"_cp437)));
    times.push_back(Cell(column, " - " + dates::FormatHourMinute(column.end), true));
    times.push_back(Plain(std::string("│"_cp437)));
  }
  return {std::move(dates), std::move(times), SingleSeparator(table)};
}

std::vector<GridRow> IntervalRows(const tariff::Tariff& tariff, const tariff::DayTable& table) {
  std::vector<GridRow> rows;
  AddLabelRows(rows, tariff, table, "Sec./Einh.");
  AddZoneRows(rows, tariff, table, [](const tariff::DayColumn& column, tariff::TariffZone zone) {
    return text::HalfSecondsText(column.intervals[zone], kFigureWidth);
  });
  rows.push_back(Separator(table, "═════════════╪"_cp437, "════════╪"_cp437));
  return rows;
}

std::vector<GridRow> CostRows(const tariff::Tariff& tariff, const tariff::DayTable& table,
                              size_t length) {
  // The index reaches both cost_minutes and each column's charges, and a build with NDEBUG drops
  // this check, so the caller must keep the range.
  assert(length < tariff::kCostLengths);
  std::vector<GridRow> rows;
  AddLabelRows(rows, tariff, table,
               "DM/" + text::FormatNumber(tariff.cost_minutes[length], 2) + " Min.");
  AddZoneRows(rows, tariff, table,
              [length](const tariff::DayColumn& column, tariff::TariffZone zone) {
                return text::DmText(column.charges[length][zone].pfennig, '.', kFigureWidth);
              });
  // This seventh row matters to the overview's height: 3 header rows, 7 of intervals and two cost
  // blocks of 7 make 24, which puts the legend on row 25.
  rows.push_back(SingleSeparator(table));
  return rows;
}

}  // namespace layout
