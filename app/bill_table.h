// The bill as a table to read, at most 80 columns wide: one row per priced
// call (Beginn, Dauer, Zone, Einheiten, DM), then per zone and overall the
// calls, units and DM, and how many calls were priced and how many lines
// refused. In the locale's character set as --print writes.
#pragma once

#include <memory>

#include "app/bill_writer.h"
#include "app/plain_text.h"
#include "tariff/tables.h"

namespace app {

std::unique_ptr<BillWriter> MakeBillTable(OutputBuffer& out, const tariff::Tariff& tariff,
                                          const TextStyle& style);

}  // namespace app
