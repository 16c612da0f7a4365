// One thread's pricing of the pieces of a bill, with an output, messages
// and a call pricer of its own: each piece comes back with its text, its
// lines for the error stream and its totals, to be written in its turn.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "bill/bill_messages.h"
#include "bill/bill_output.h"
#include "bill/bill_piece.h"
#include "bill/call_pricer.h"
#include "bill/csv_reader.h"

namespace bill {

class PiecePricer {
 public:
  // For a bill with `header`, read by `input`.
  PiecePricer(const tariff::Tariff& tariff, std::string_view name, const BillOutput& output,
              std::ostream& errors, const CsvReader& input, const CsvRecord& header,
              const BillColumns& columns);

  // The records of piece.input.
  void Price(BillPiece& piece);
  // One record that the reading thread read on its own, as a piece.
  void PriceRecord(CsvRead read, CsvRecord& record, BillPiece& piece);

 private:
  void Finish(BillPiece& piece);

  BillMessages messages_;
  CallPricer pricer_;
  std::string text_;
  OutputBuffer buffer_;
  std::unique_ptr<BillWriter> writer_;
  char separator_;
  CsvRecord record_;
};

}  // namespace bill
