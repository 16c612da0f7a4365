// What --bill answers with (the table, CSV or JSON) and the writer of it.
#pragma once

#include <memory>
#include <string>

#include "bill/bill_columns.h"
#include "bill/bill_writer.h"
#include "bill/csv_reader.h"
#include "bill/output_buffer.h"
#include "tariff/tables.h"
#include "text/plain_text.h"
#include "wording/answer_format.h"

namespace bill {

struct BillOutput {
  wording::AnswerFormat format = wording::AnswerFormat::Text;
  text::TextStyle style;  // of the table
  std::string codeset;    // the locale's, for messages and for input text that is not UTF-8
};

// The writer of `output` into `buffer`, for a bill read by `reader` (whose
// separator, byte order mark and line end the CSV keeps).
std::unique_ptr<BillWriter> MakeBillWriter(const BillOutput& output, OutputBuffer& buffer,
                                           const tariff::Tariff& tariff, const CsvReader& reader,
                                           const BillColumns& columns);

}  // namespace bill
