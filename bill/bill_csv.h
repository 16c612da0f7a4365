// The bill as CSV again (--csv): every priced row as it was read, its
// fields in the same order, separator and quoting, with the columns
// Einheiten and DM appended (with a column of charges, Einheiten (Tarif),
// DM (Tarif), Differenz Einheiten and Differenz DM: what the bill charged
// more than the tariff, negative for less); DM with a decimal comma when the separator is
// ';' (as a German spreadsheet reads it) and a point otherwise. A row with
// fewer fields than the header gets empty ones, so that the appended
// columns stand under their names. No total row: the output reads back into
// any CSV reader. The byte order mark and the line end of the input are
// kept.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bill/bill_writer.h"

namespace bill {

// The names of the columns appended to `header`, none the same as one of
// its own (case and blanks aside): " (taktuhr)" is added until it is not.
std::vector<std::string> AppendedColumns(const CsvRecord& header, bool checked);

// For a header of `columns` fields.
std::unique_ptr<BillWriter> MakeBillCsv(OutputBuffer& out, size_t columns, char separator,
                                        bool byte_order_mark, std::string_view line_end);

}  // namespace bill
