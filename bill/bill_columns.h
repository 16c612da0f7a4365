// Finding the bill's columns in its header: Beginn, Dauer and Zone, in any
// order, the names compared without regard to case or surrounding blanks.
#pragma once

#include <cstddef>
#include <optional>

#include "base/result.h"
#include "bill/charge_check.h"
#include "bill/csv_reader.h"

namespace bill {

// Where the bill's three columns stand in the header, and how many the
// header names.
struct BillColumns {
  size_t start = 0;     // Beginn
  size_t duration = 0;  // Dauer
  size_t zone = 0;      // Zone
  size_t count = 0;
  std::optional<ChargedColumn> charged;  // what the bill charged, when it says
};

// The columns, or why the header does not name them (once each).
base::Result<BillColumns> FindColumns(const CsvRecord& header);

}  // namespace bill
