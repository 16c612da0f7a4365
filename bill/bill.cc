// Pricing a bill: the header, then one call after the other, each priced
// call handed to the chosen output at once. A long bill is cut into pieces
// of whole records, which threads price side by side, each into text of
// its own; the text, the messages and the totals of the pieces are taken
// in the order of the input, so that the answer is the one of a single
// thread.
#include "bill/bill.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/error_text.h"
#include "base/exit_status.h"
#include "bill/bill_columns.h"
#include "bill/bill_messages.h"
#include "bill/call_pricer.h"
#include "bill/csv_reader.h"
#include "bill/ordered_work_queue.h"
#include "bill/piece_pricer.h"

namespace bill {
namespace {

// A record with texts of its own, for after the reader has moved on.
class KeptRecord {
 public:
  explicit KeptRecord(const CsvRecord& record) : texts_(record.fields.size()) {
    record_.line = record.line;
    for (size_t i = 0; i < texts_.size(); ++i) {
      texts_[i] = std::string(record.fields[i].text);
      record_.fields.push_back({texts_[i], record.fields[i].quoted});
    }
  }
  KeptRecord(const KeptRecord&) = delete;
  KeptRecord& operator=(const KeptRecord&) = delete;

  const CsvRecord& record() const { return record_; }

 private:
  std::vector<std::string> texts_;
  CsvRecord record_;
};

// Everything a pricing loop works with.
struct BillRun {
  const tariff::Tariff& tariff;
  std::string_view name;
  const BillOutput& output;
  std::ostream& errors;
  BillMessages& messages;
  CsvReader& reader;
  const KeptRecord& header;
  const BillColumns& columns;
  BillWriter& writer;
  OutputBuffer& buffer;
};

// Every call priced here, in the order of the input. The totals, or why
// the input could not be read to its end.
base::Result<BillTotals> PriceInOrder(const BillRun& run) {
  CallPricer pricer(run.tariff, run.columns, run.messages);
  run.reader.BeforeWaiting([&run] { run.buffer.FlushStream(); });
  CsvRecord record;
  while (run.buffer.ok()) {
    const base::Result<CsvRead> read = run.reader.Next(record);
    if (!read) return read.problem();
    if (*read == CsvRead::End) break;
    pricer.PriceRecord(*read, record, run.writer);
  }
  return pricer.totals();
}

// The pieces priced on threads and written here in their order.
base::Result<BillTotals> PriceOnThreads(const BillRun& run, const BillPieces& pieces) {
  const auto make_pricer = [&run] {
    return std::make_shared<PiecePricer>(run.tariff, run.name, run.output, run.errors, run.reader,
                                         run.header.record(), run.columns);
  };
  std::shared_ptr<PiecePricer> own;  // for the records read here, if any
  OrderedWorkQueue queue(pieces.threads, [&make_pricer] {
    return PricePiece([pricer = make_pricer()](BillPiece& piece) { pricer->Price(piece); });
  });
  BillTotals totals;
  bool calls_out = false;  // a call was written before
  const std::string_view lead = run.writer.FollowerLead();
  const auto write_oldest = [&] {
    const BillPiece& piece = queue.WaitFront();
    run.messages.Write(piece.messages);
    std::string_view text = piece.output;
    if (piece.totals.All().calls > 0) {
      if (!calls_out) text.remove_prefix(lead.size());
      calls_out = true;
    }
    run.buffer.Append(text);
    run.buffer.FlushIfFull();
    totals.Add(piece.totals);
    queue.PopFront();
  };
  run.reader.BeforeWaiting([&] {
    while (queue.size() > 0 && run.buffer.ok()) write_oldest();
    run.buffer.FlushStream();
  });
  // Pieces out at once: enough to keep the threads busy while the oldest
  // is written, few enough that memory stays small.
  const size_t most_out = 2 * size_t{pieces.threads} + 2;
  // A row of JSON is several times the bytes of its line: fewer records a
  // piece keep its text as small as that of the table.
  const size_t most_records = run.output.format == wording::AnswerFormat::Json
                                  ? std::max<size_t>(pieces.records / 4, 1)
                                  : pieces.records;
  CsvRecords records;
  CsvRecord record;
  while (run.buffer.ok()) {
    if (queue.size() >= most_out) {
      write_oldest();
      continue;
    }
    std::unique_ptr<BillPiece> piece = queue.Recycled();
    if (run.reader.TakeRecords(pieces.bytes, most_records, records)) {
      piece->input.assign(records.bytes.begin(), records.bytes.end());
      piece->line = records.line;
      queue.Push(std::move(piece));
      continue;
    }
    const base::Result<CsvRead> read = run.reader.Next(record);
    if (!read) {
      while (queue.size() > 0 && run.buffer.ok()) write_oldest();
      return read.problem();
    }
    if (*read == CsvRead::End) break;
    if (!own) own = make_pricer();
    own->PriceRecord(*read, record, *piece);
    queue.PushDone(std::move(piece));
  }
  while (queue.size() > 0 && run.buffer.ok()) write_oldest();
  return totals;
}

}  // namespace

int PriceBill(ByteSource& source, std::string_view name, const tariff::Tariff& tariff,
              const BillOutput& output, std::ostream& out, std::ostream& errors,
              const BillPieces& pieces) {
  BillMessages messages(name, output.codeset, errors);
  CsvReader reader(source);
  CsvRecord record;
  // Blank lines before the header are passed over like those after it.
  // Nothing can be priced without the header: one over the record limit
  // ends the bill at once, however long the input would go on.
  base::Result<CsvRead> read = reader.NextHeader(record);
  while (read && *read == CsvRead::Record && IsBlank(record)) read = reader.NextHeader(record);
  if (!read) {
    messages.Say(read.problem().message);
    return base::kExitFailure;
  }
  if (*read == CsvRead::End) {
    messages.SayAboutInput("ist leer; erwartet wird eine Kopfzeile mit Beginn, Dauer und Zone");
    return base::kExitRefused;
  }
  if (*read == CsvRead::Unreadable) {
    messages.SayAboutLine(record.line, ", Kopfzeile: " + record.problem);
    return base::kExitRefused;
  }
  const base::Result<BillColumns> columns = FindColumns(record);
  if (!columns) {
    messages.SayAboutLine(record.line, ": " + columns.problem().message);
    return base::kExitRefused;
  }

  const KeptRecord header(record);
  OutputBuffer buffer(out);
  const std::unique_ptr<BillWriter> writer = MakeBillWriter(output, buffer, tariff, reader, *columns);
  writer->Header(header.record(), *columns);
  const BillRun run{tariff, name, output, errors, messages, reader, header, *columns, *writer, buffer};
  const base::Result<BillTotals> totals =
      pieces.threads == 0 ? PriceInOrder(run) : PriceOnThreads(run, pieces);
  reader.BeforeWaiting({});  // what it called is gone
  // Totals only for a bill read whole; what is priced goes out either way.
  if (totals && buffer.ok()) writer->Totals(*totals);
  buffer.FlushStream();
  if (!totals) {
    messages.Say(totals.problem().message);
    return base::kExitFailure;
  }
  if (!buffer.ok()) {
    messages.Say(base::NotWritten(buffer.error()));
    return base::kExitFailure;
  }
  return totals->refused > 0 ? base::kExitRefused : !totals->check.AllAgree() ? base::kExitDiffers : 0;
}

int AnswerBill(const std::string& path, const tariff::Tariff& tariff, const BillOutput& output,
               std::ostream& out, std::ostream& errors) {
  const base::Result<std::unique_ptr<FileSource>> source = FileSource::Open(path, output.codeset);
  if (!source) {
    BillMessages(std::string_view(), output.codeset, errors).Say(source.problem().message);
    return base::kExitRefused;
  }
  return PriceBill(**source, path == "-" ? std::string_view() : std::string_view(path), tariff,
                   output, out, errors);
}

}  // namespace bill
