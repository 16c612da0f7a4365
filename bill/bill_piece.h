// A piece of a bill that a thread prices on its own: whole records as they
// stand in the input, and once priced their text, the lines for the error
// stream and the totals.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bill/bill_totals.h"

namespace bill {

struct BillPiece {
  std::vector<char> input;
  int64_t line = 0;  // the first record's
  std::string output;
  std::string messages;  // whole lines, spelt for the locale already
  BillTotals totals;
  bool done = false;  // priced; guarded by the queue's lock while queued
};

}  // namespace bill
