// What a priced bill is made of as its outputs (the table, CSV, JSON)
// receive it: the header once, then each priced call in the order of the
// input, then the totals; written through an OutputBuffer.
#pragma once

#include <string_view>

#include "bill/bill_columns.h"
#include "bill/bill_totals.h"
#include "bill/csv_reader.h"
#include "bill/output_buffer.h"
#include "bill/priced_call.h"

namespace bill {

class BillWriter {
 public:
  BillWriter() = default;
  virtual ~BillWriter() = default;
  BillWriter(const BillWriter&) = delete;
  BillWriter& operator=(const BillWriter&) = delete;

  // The header record of the input and its columns.
  virtual void Header(const CsvRecord& header, const BillColumns& columns) = 0;
  virtual void Call(const PricedCall& call) = 0;
  // After the last call, when the whole input was read.
  virtual void Totals(const BillTotals& totals) = 0;

  // For a writer of a piece of the bill, whose text goes out after that of
  // the calls before it: its calls are written as those that follow others.
  virtual void FollowOthers() {}
  // What such a piece's text begins with that the first call of the whole
  // bill goes without: the separator of a JSON array, say.
  virtual std::string_view FollowerLead() const { return {}; }
};

}  // namespace bill
