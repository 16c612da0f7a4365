// Pricing a bill: the header, then one call after the other through the
// list meter, each priced call handed to the chosen output at once. A long
// bill is cut into pieces of whole records, which threads price side by
// side, each into text of its own; the text, the messages and the totals
// of the pieces are taken in the order of the input, so that the answer is
// the one of a single thread.
#include "bill/bill.h"

#include <sched.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "answers/tariff_notes.h"
#include "answers/utf8_text.h"
#include "base/text.h"
#include "bill/bill_columns.h"
#include "bill/bill_csv.h"
#include "bill/bill_fields.h"
#include "bill/bill_json.h"
#include "bill/bill_start.h"
#include "bill/bill_table.h"
#include "bill/bill_writer.h"
#include "bill/csv_reader.h"
#include "bill/piece_crew.h"
#include "console/locale.h"
#include "tariff/calendar.h"
#include "tariff/call_meter.h"
#include "tariff/utc_offsets.h"

namespace bill {
namespace {

constexpr int kExitFailed = 1;
constexpr int kExitRefused = 2;
constexpr int kExitDiffers = 3;

bool IsBlank(const CsvRecord& record) {
  for (const CsvField& field : record.fields) {
    for (const char c : field.text) {
      if (c != ' ' && c != '\t') return false;
    }
  }
  return true;
}

std::unique_ptr<BillWriter> MakeWriter(const BillOutput& output, OutputBuffer& buffer,
                                       const tariff::Tariff& tariff, const CsvReader& reader,
                                       const BillColumns& columns) {
  switch (output.format) {
    case BillFormat::Csv:
      return MakeBillCsv(buffer, columns.count, reader.separator(), reader.byte_order_mark(),
                         reader.line_end(), tariff.unit_price_pfennig);
    case BillFormat::Json:
      return MakeBillJson(buffer, tariff, output.codeset);
    case BillFormat::Table:
      break;
  }
  return MakeBillTable(buffer, tariff, output.style);
}

// One run over a bill, with what it learns on the way: the UTC offsets of
// the days it meets and the kind of the last day.
class BillRun {
 public:
  BillRun(const tariff::Tariff& tariff, std::string_view name, const BillOutput& output,
          std::ostream& errors)
      : tariff_(tariff),
        where_(name.empty() ? std::string() : std::string(name) + ", "),
        utf8_(output.codeset),
        errors_(errors),
        starts_(offsets_),
        zones_(tariff),
        meter_(tariff),
        unbooked_(tariff::WithoutWeekendRate(tariff)),
        before_weekend_rate_(unbooked_) {}

  // "taktuhr: " and one line, in the locale's spelling.
  void Say(std::string_view text) {
    std::string line = "taktuhr: " + utf8_.From(text) + "\n";
    if (kept_ != nullptr) {
      kept_->push_back(std::move(line));
      return;
    }
    errors_ << console::MessageForLocale(line);
    errors_.flush();
  }

  // The lines Say has to say are kept in `lines` (in UTF-8) instead of
  // being written, while it is set.
  void KeepLines(std::vector<std::string>* lines) { kept_ = lines; }

  // A record as the reader handed it out.
  void Take(CsvRead read, CsvRecord& record, const BillColumns& columns, BillWriter& writer) {
    if (read == CsvRead::Unreadable) {
      Refuse(record.line, record.problem);
    } else if (!IsBlank(record)) {
      Price(record, columns, writer);
    }
  }

  void Refuse(int64_t line, std::string_view problem) {
    Say(where_ + "Zeile " + std::to_string(line) + ": " + std::string(problem));
    ++totals_.refused;
  }

  // Prices a readable record, or refuses it.
  void Price(CsvRecord& record, const BillColumns& columns, BillWriter& writer) {
    if (record.fields.size() > columns.count) {
      const auto extra = record.fields.begin() + static_cast<std::ptrdiff_t>(columns.count);
      if (std::any_of(extra, record.fields.end(),
                      [](const CsvField& field) { return !base::TrimBlanks(field.text).empty(); })) {
        Refuse(record.line, "die Zeile hat " + std::to_string(record.fields.size()) +
                                " Felder, die Kopfzeile nur " + std::to_string(columns.count));
        return;
      }
      record.fields.resize(columns.count);
    }
    const size_t needed =
        std::max({columns.start, columns.duration, columns.zone, columns.charged ? columns.charged->index : 0}) + 1;
    if (record.fields.size() < needed) {
      Refuse(record.line, "die Zeile hat nur " + std::to_string(record.fields.size()) +
                              (record.fields.size() == 1 ? " Feld" : " Felder") + ", erwartet werden " +
                              std::to_string(columns.count) + " wie in der Kopfzeile");
      return;
    }
    const base::Result<CallStart> start = starts_.Read(record.fields[columns.start].text);
    const base::Result<int32_t> seconds = ReadDuration(record.fields[columns.duration].text);
    const base::Result<tariff::TariffZone> zone = zones_.Read(record.fields[columns.zone].text);
    const base::Result<int64_t> charged =
        columns.charged ? ReadCharged(*columns.charged, record.fields[columns.charged->index].text)
                        : base::Result<int64_t>(0);
    if (!start || !seconds || !zone || !charged) {
      std::string problems;
      for (const base::Problem* p : {start ? nullptr : &start.problem(),
                                       seconds ? nullptr : &seconds.problem(),
                                       zone ? nullptr : &zone.problem(),
                                       charged ? nullptr : &charged.problem()}) {
        if (p == nullptr) continue;
        if (!problems.empty()) problems += "; ";
        problems += p->message;
      }
      Refuse(record.line, problems);
      return;
    }
    if (!last_date_ || !(*last_date_ == start->date)) {
      last_date_ = start->date;
      last_day_ = answers::DayToShow(tariff_, start->date, std::nullopt);
      last_special_ = answers::SpecialRatesOn(tariff_, start->date.Day());
      last_meter_ = tariff_.weekend_rate_booked && !tariff::WeekendRateOn(tariff_, start->date.Day())
                        ? &before_weekend_rate_
                        : &meter_;
    }
    const tariff::Charge charge =
        last_meter_->Meter(last_day_.kind, *zone, start->time, *seconds, offsets_);
    std::optional<ChargeCheck> check;
    if (columns.charged) {
      check = CheckCharge(*columns.charged, *charged, charge.units, tariff_.unit_price_pfennig);
      totals_.check.Add(*check);
    }
    writer.Call(PricedCall{record, *start, *seconds, *zone, last_day_.kind, last_day_.holiday, charge, check});
    totals_.Add(*zone, charge.units, start->date.Day());
    for (size_t i = 0; i < last_special_.size(); ++i) {
      totals_.special_rate_days[i] = totals_.special_rate_days[i] || last_special_[i];
    }
  }

  const BillTotals& totals() const { return totals_; }
  BillTotals TakeTotals() { return std::exchange(totals_, BillTotals{}); }

 private:
  const tariff::Tariff& tariff_;
  std::string where_;
  answers::Utf8Text utf8_;
  std::ostream& errors_;
  std::vector<std::string>* kept_ = nullptr;
  tariff::UtcOffsets offsets_;
  CallStartReader starts_;
  ZoneNames zones_;
  tariff::CallMeter meter_;
  // A booked weekend rate charges no call before its first day.
  tariff::Tariff unbooked_;
  tariff::CallMeter before_weekend_rate_;
  const tariff::CallMeter* last_meter_ = &meter_;  // the one of last_date_
  answers::SpecialRateDays last_special_{};         // of last_date_
  BillTotals totals_;
  std::optional<tariff::Date> last_date_;
  answers::ShownDay last_day_;  // the schedule of last_date_
};

// One thread's pricing of pieces, with a writer of its own.
class PiecePricer {
 public:
  PiecePricer(const tariff::Tariff& tariff, std::string_view name, const BillOutput& output,
              std::ostream& errors, const CsvReader& input, const BillColumns& columns)
      : run_(tariff, name, output, errors),
        buffer_(text_),
        writer_(MakeWriter(output, buffer_, tariff, input, columns)),
        columns_(columns),
        separator_(input.separator()) {}

  void Price(BillPiece& piece) {
    run_.KeepLines(&piece.messages);
    CsvReader reader(std::move(piece.input), separator_, piece.line);
    // Bytes in memory are read without fail.
    for (base::Result<CsvRead> read = reader.Next(record_); read && *read != CsvRead::End;
         read = reader.Next(record_)) {
      run_.Take(*read, record_, columns_, *writer_);
    }
    piece.input = reader.Release();
    Finish(piece);
  }

  // A record the reading thread had to read on its own, as a piece.
  void PriceRecord(CsvRead read, CsvRecord& record, BillPiece& piece) {
    run_.KeepLines(&piece.messages);
    run_.Take(read, record, columns_, *writer_);
    Finish(piece);
  }

 private:
  void Finish(BillPiece& piece) {
    buffer_.Flush();
    piece.output.clear();
    piece.output.swap(text_);  // each keeps the other's memory for the next piece
    piece.totals = run_.TakeTotals();
    run_.KeepLines(nullptr);
  }

  BillRun run_;
  std::string text_;
  OutputBuffer buffer_;
  std::unique_ptr<BillWriter> writer_;
  BillColumns columns_;
  char separator_;
  CsvRecord record_;
};

}  // namespace

BillPieces DefaultBillPieces() {
  // The cores this process may run on, which may be fewer than the
  // machine's (taskset, a container's share).
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  const unsigned cores = sched_getaffinity(0, sizeof(allowed), &allowed) == 0
                             ? static_cast<unsigned>(CPU_COUNT(&allowed))
                             : std::thread::hardware_concurrency();
  return BillPieces{cores > 1 ? std::min(cores, 4U) : 0U};
}

int PriceBill(ByteSource& source, std::string_view name, const tariff::Tariff& tariff,
              const BillOutput& output, std::ostream& out, std::ostream& errors,
              const BillPieces& pieces) {
  BillRun run(tariff, name, output, errors);
  const std::string where = name.empty() ? std::string() : std::string(name) + ", ";
  CsvReader reader(source);
  CsvRecord record;
  // Blank lines before the header are passed over like those after it.
  base::Result<CsvRead> read = reader.Next(record);
  while (read && *read == CsvRead::Record && IsBlank(record)) read = reader.Next(record);
  if (!read) {
    run.Say(read.problem().message);
    return kExitFailed;
  }
  if (*read == CsvRead::End) {
    run.Say((name.empty() ? std::string("Die Standardeingabe") : std::string(name)) +
            " ist leer; erwartet wird eine Kopfzeile mit Beginn, Dauer und Zone");
    return kExitRefused;
  }
  if (*read == CsvRead::Unreadable) {
    run.Say(where + "Zeile " + std::to_string(record.line) + ", Kopfzeile: " + record.problem);
    return kExitRefused;
  }
  const base::Result<BillColumns> columns = FindColumns(record);
  if (!columns) {
    run.Say(where + "Zeile " + std::to_string(record.line) + ": " + columns.problem().message);
    return kExitRefused;
  }

  OutputBuffer buffer(out);
  const std::unique_ptr<BillWriter> writer = MakeWriter(output, buffer, tariff, reader, *columns);
  writer->Header(record, *columns);
  int64_t refused = 0;
  bool differ = false;
  if (pieces.threads == 0 || output.format == BillFormat::Json) {
    for (;;) {
      read = reader.Next(record);
      if (!read) {
        // What is priced so far goes out, but no totals: the bill is not whole.
        buffer.Flush();
        out.flush();
        run.Say(read.problem().message);
        return kExitFailed;
      }
      if (*read == CsvRead::End) break;
      run.Take(*read, record, *columns, *writer);
      if (!buffer.ok()) break;
    }
    if (buffer.ok()) writer->Totals(run.totals());
    refused = run.totals().refused;
    differ = !run.totals().check.AllAgree();
  } else {
    buffer.Flush();
    const auto make_pricer = [&] {
      return std::make_shared<PiecePricer>(tariff, name, output, errors, reader, *columns);
    };
    std::shared_ptr<PiecePricer> own;  // for the records read here, if any
    PieceCrew crew(pieces.threads, [&make_pricer] {
      return PricePiece([pricer = make_pricer()](BillPiece& piece) { pricer->Price(piece); });
    });
    // Pieces out at once: enough to keep the threads busy while the oldest
    // is written, few enough that memory stays small.
    const size_t most_out = 2 * size_t{pieces.threads} + 2;
    BillTotals totals;
    const auto write_oldest = [&] {
      const BillPiece& piece = crew.Oldest();
      for (const std::string& line : piece.messages) errors << console::MessageForLocale(line);
      if (!piece.messages.empty()) errors.flush();
      out.write(piece.output.data(), static_cast<std::streamsize>(piece.output.size()));
      totals.Add(piece.totals);
      crew.Return();
      return static_cast<bool>(out);
    };
    bool written = true;
    std::optional<base::Problem> failed;
    CsvRecords records;
    while (written) {
      if (crew.out() >= most_out) {
        written = write_oldest();
        continue;
      }
      std::unique_ptr<BillPiece> piece = crew.Spare();
      if (reader.TakeRecords(pieces.bytes, records)) {
        piece->input.assign(records.bytes.begin(), records.bytes.end());
        piece->line = records.line;
        crew.Hand(std::move(piece));
        continue;
      }
      read = reader.Next(record);
      if (!read) {
        failed = read.problem();
        break;
      }
      if (*read == CsvRead::End) break;
      if (!own) own = make_pricer();
      own->PriceRecord(*read, record, *piece);
      crew.HandPriced(std::move(piece));
    }
    while (written && crew.out() > 0) written = write_oldest();
    if (failed) {
      // What is priced so far goes out, but no totals: the bill is not whole.
      out.flush();
      run.Say(failed->message);
      return kExitFailed;
    }
    if (written) writer->Totals(totals);
    refused = totals.refused;
    differ = !totals.check.AllAgree();
  }
  buffer.Flush();
  out.flush();
  if (!out) {
    run.Say("Die Ausgabe konnte nicht geschrieben werden.");
    return kExitFailed;
  }
  return refused > 0 ? kExitRefused : differ ? kExitDiffers : 0;
}

int AnswerBill(const std::string& path, const tariff::Tariff& tariff, const BillOutput& output,
               std::ostream& out, std::ostream& errors) {
  const base::Result<std::unique_ptr<FileSource>> source = FileSource::Open(path);
  if (!source) {
    errors << console::MessageForLocale("taktuhr: " + source.problem().message + "\n");
    errors.flush();
    return kExitRefused;
  }
  return PriceBill(**source, path == "-" ? std::string_view() : std::string_view(path), tariff,
                   output, out, errors);
}

}  // namespace bill
