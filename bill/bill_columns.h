// Finding the bill's columns in its header: Beginn, Dauer and Zone, in any
// order, the names compared without regard to case or surrounding blanks.
#pragma once

#include "base/result.h"
#include "bill/bill_writer.h"
#include "bill/csv_reader.h"

namespace bill {

// The columns, or why the header does not name them (once each).
base::Result<BillColumns> FindColumns(const CsvRecord& header);

}  // namespace bill
