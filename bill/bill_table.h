// The bill as a table to read, at most 80 columns wide: one row per priced
// call (Beginn, Dauer, Zone, Einheiten, DM), then per zone and overall the
// calls, units and DM, and how many calls were priced and how many lines
// refused. In the locale's character set as --print writes.
#pragma once

#include <memory>

#include "bill/bill_writer.h"
#include "tariff/tables.h"
#include "text/plain_text.h"

namespace bill {

// REQUIRES: `out`, `tariff` and `style` outlive the writer, which keeps
// references to them.
std::unique_ptr<BillWriter> MakeBillTable(OutputBuffer& out, const tariff::Tariff& tariff,
                                          const text::TextStyle& style);

}  // namespace bill
