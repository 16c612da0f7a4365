// Finding the bill's columns in its header: Beginn, Dauer and Zone, in any
// order, the names compared without regard to case or surrounding blanks.
#pragma once

#include "app/bill_writer.h"
#include "app/csv_reader.h"
#include "tariff/result.h"

namespace app {

// The columns, or why the header does not name them (once each).
tariff::Result<BillColumns> FindColumns(const CsvRecord& header);

}  // namespace app
