// Pricing a piece of a bill on a thread of its own.
#include "bill/piece_pricer.h"

#include <utility>

namespace bill {

PiecePricer::PiecePricer(const tariff::Tariff& tariff, std::string_view name,
                         const BillOutput& output, std::ostream& errors, const CsvReader& input,
                         const CsvRecord& header, const BillColumns& columns)
    : messages_(name, output.codeset, errors),
      pricer_(tariff, columns, messages_),
      buffer_(text_),
      writer_(MakeBillWriter(output, buffer_, tariff, input, columns)),
      separator_(input.separator()) {
  // The writer learns the columns from the header; its text is the
  // reading thread's to write.
  writer_->Header(header, columns);
  buffer_.Flush();
  text_.clear();
  writer_->FollowOthers();
}

void PiecePricer::Price(BillPiece& piece) {
  messages_.KeepIn(&piece.messages);
  CsvReader reader(std::move(piece.input), separator_, piece.line);
  // Bytes in memory are read without fail.
  for (base::Result<CsvRead> read = reader.Next(record_); read && *read != CsvRead::End;
       read = reader.Next(record_)) {
    pricer_.PriceRecord(*read, record_, *writer_);
  }
  piece.input = reader.Release();
  Finish(piece);
}

void PiecePricer::PriceRecord(CsvRead read, CsvRecord& record, BillPiece& piece) {
  messages_.KeepIn(&piece.messages);
  pricer_.PriceRecord(read, record, *writer_);
  Finish(piece);
}

void PiecePricer::Finish(BillPiece& piece) {
  buffer_.Flush();
  piece.output.clear();
  piece.output.swap(text_);  // each keeps the other's memory for the next piece
  piece.totals = pricer_.FlushTotals();
  messages_.KeepIn(nullptr);
}

}  // namespace bill
