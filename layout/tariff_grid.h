// The grid of the day's tariff, as the overview shows it and the printed
// tariff writes it: rows of pieces of code page 437 text, each piece saying
// whether it belongs to the column in force. The overview paints such a
// piece in the period's colour; text without colour marks its first column
// with "*". The grid is laid out from a DayTable and reads no clock.
//
// A label column of 14, then one cell of 9 per period: 77 columns for a
// workday, 41 for a weekend day.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tariff/day_table.h"
#include "tariff/tables.h"

namespace layout {

struct GridPiece {
  std::string cp437;
  bool in_force = false;    // part of the column in force
  bool takes_mark = false;  // its first column is blank, room for a mark
  uint8_t colour = 0;       // the column's colour while in force
};
using GridRow = std::vector<GridPiece>;

// The date and time of the reading beside the periods' start and end, and
// the separator below: 3 rows.
std::vector<GridRow> HeaderRows(const tariff::DayTable& table);

// The seconds a unit buys, by zone and period, closed by a double line:
// 7 rows.
std::vector<GridRow> IntervalRows(const tariff::Tariff& tariff, const tariff::DayTable& table);

// What a call of the tariff's call length number `length` (an index into
// its cost_minutes) costs in DM, by zone and period: 7 rows.
// REQUIRES: length < tariff::kCostLengths.
std::vector<GridRow> CostRows(const tariff::Tariff& tariff, const tariff::DayTable& table,
                              size_t length);

}  // namespace layout
