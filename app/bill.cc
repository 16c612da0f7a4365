// Pricing a bill: the header, then one call after the other through the
// list meter, each priced call handed to the chosen output at once.
#include "app/bill.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "app/bill_columns.h"
#include "app/bill_csv.h"
#include "app/bill_fields.h"
#include "app/bill_json.h"
#include "app/bill_start.h"
#include "app/bill_table.h"
#include "app/bill_writer.h"
#include "app/csv_reader.h"
#include "app/tariff_notes.h"
#include "app/utf8_text.h"
#include "console/locale.h"
#include "tariff/calendar.h"
#include "tariff/call_meter.h"
#include "tariff/utc_offsets.h"

namespace app {
namespace {

// Returned when reading the bill or writing the output fails; kExitRefused stands for input that
// could not be used, wholly or in single lines.
constexpr int kExitFailed = 1;
constexpr int kExitRefused = 2;

// A line of nothing but separators counts as blank too, since its fields are all empty, and so
// does a record without fields.
bool IsBlank(const CsvRecord& record) {
  for (const CsvField& field : record.fields) {
    for (const char c : field.text) {
      if (c != ' ' && c != '\t') return false;
    }
  }
  return true;
}

// The CSV form repeats the separator, byte order mark and line end of the input, so PriceBill
// calls this only after the reader has been through the header.
std::unique_ptr<BillWriter> MakeWriter(const BillOutput& output, OutputBuffer& buffer,
                                       const tariff::Tariff& tariff, const CsvReader& reader) {
  switch (output.format) {
    case BillFormat::kCsv:
      return MakeBillCsv(buffer, reader.separator(), reader.byte_order_mark(), reader.line_end(),
                         tariff.unit_price_pfennig);
    case BillFormat::kJson:
      return MakeBillJson(buffer, tariff, output.codeset);
    case BillFormat::kTable:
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
        meter_(tariff) {}

  // "taktuhr: " and one line, in the locale's spelling.
  void Say(std::string_view text) {
    // The text may quote a file name or fields of the bill in another character set, so it is made
    // UTF-8 before the conversion for the locale.
    errors_ << console::MessageForLocale("taktuhr: " + utf8_.From(text) + "\n");
    errors_.flush();
  }

  // Refusals are counted here and the count decides the exit status at the end, so a bad line must
  // come through here and not go to Say directly.
  void Refuse(int64_t line, std::string_view problem) {
    Say(where_ + "Zeile " + std::to_string(line) + ": " + std::string(problem));
    ++totals_.refused;
  }

  // Prices a readable record, or refuses it.
  void Price(CsvRecord& record, const BillColumns& columns, BillWriter& writer) {
    // Surplus fields are tolerated while they are blank: with three columns in the header, a line
    // of five fields whose last two are empty is cut to three. Text in one of them refuses the
    // line, as no column would name it.
    if (record.fields.size() > columns.count) {
      const auto extra = record.fields.begin() + static_cast<std::ptrdiff_t>(columns.count);
      if (std::any_of(extra, record.fields.end(),
                      [](const CsvField& field) { return !TrimBlanks(field.text).empty(); })) {
        Refuse(record.line, "die Zeile hat " + std::to_string(record.fields.size()) +
                                " Felder, die Kopfzeile nur " + std::to_string(columns.count));
        return;
      }
      record.fields.resize(columns.count);
    }
    // The columns are indexes from 0, so with start 0, duration 3 and zone 2 a line needs four
    // fields. Columns missing after those are accepted, even if the header has six.
    const size_t needed = std::max({columns.start, columns.duration, columns.zone}) + 1;
    if (record.fields.size() < needed) {
      Refuse(record.line, "die Zeile hat nur " + std::to_string(record.fields.size()) +
                              (record.fields.size() == 1 ? " Feld" : " Felder") + ", erwartet werden " +
                              std::to_string(columns.count) + " wie in der Kopfzeile");
      return;
    }
    // All three fields are read before any result is tested, so that one refusal can name every
    // problem of the line, joined by "; ".
    const tariff::Result<CallStart> start = starts_.Read(record.fields[columns.start].text);
    const tariff::Result<int32_t> seconds = ReadDuration(record.fields[columns.duration].text);
    const tariff::Result<tariff::TariffZone> zone = zones_.Read(record.fields[columns.zone].text);
    if (!start || !seconds || !zone) {
      std::string problems;
      for (const tariff::Problem* p : {start ? nullptr : &start.problem(),
                                       seconds ? nullptr : &seconds.problem(),
                                       zone ? nullptr : &zone.problem()}) {
        if (p == nullptr) continue;
        if (!problems.empty()) problems += "; ";
        problems += p->message;
      }
      Refuse(record.line, problems);
      return;
    }
    // The schedule is looked up again only when the date differs from that of the previous priced
    // call; nullopt leaves the choice to the calendar. Date and schedule must change together, or
    // calls would be priced by another day's schedule.
    if (!last_date_ || !(*last_date_ == start->date)) {
      last_date_ = start->date;
      last_day_ = DayToShow(tariff_, start->date, std::nullopt);
    }
    const tariff::Charge charge =
        meter_.Meter(last_day_.kind, *zone, start->time, *seconds, offsets_);
    // Only calls that passed every check get here, so the totals cover exactly the calls handed to
    // the writer.
    writer.Call(PricedCall{record, *start, *seconds, *zone, last_day_.kind, last_day_.holiday, charge});
    totals_.Add(*zone, charge.units, start->date.Day());
  }

  const BillTotals& totals() const { return totals_; }

 private:
  const tariff::Tariff& tariff_;
  std::string where_;
  Utf8Text utf8_;
  std::ostream& errors_;
  // Must stay declared before `starts_`, whose constructor is given it: members are initialised in
  // the order of declaration.
  tariff::UtcOffsets offsets_;
  CallStartReader starts_;
  ZoneNames zones_;
  tariff::CallMeter meter_;
  BillTotals totals_;
  // Empty until the first call is priced; `last_day_` means nothing before that.
  std::optional<tariff::Date> last_date_;
  ShownDay last_day_;  // the schedule of last_date_
};

}  // namespace

// Works in two stages. Problems up to and including the header end the run before anything is
// written to `out`; after it, a bad line costs only itself, while a failed read or write ends the
// run.
int PriceBill(ByteSource& source, std::string_view name, const tariff::Tariff& tariff,
              const BillOutput& output, std::ostream& out, std::ostream& errors) {
  BillRun run(tariff, name, output, errors);
  const std::string where = name.empty() ? std::string() : std::string(name) + ", ";
  CsvReader reader(source);
  CsvRecord record;
  // Blank lines before the header are passed over like those after it.
  tariff::Result<CsvRead> read = reader.Next(record);
  while (read && *read == CsvRead::kRecord && IsBlank(record)) read = reader.Next(record);
  // A failed read has to be ruled out before `*read` is looked at, here and in the loop below.
  if (!read) {
    run.Say(read.problem().message);
    return kExitFailed;
  }
  if (*read == CsvRead::kEnd) {
    run.Say((name.empty() ? std::string("Die Standardeingabe") : std::string(name)) +
            " ist leer; erwartet wird eine Kopfzeile mit Beginn, Dauer und Zone");
    return kExitRefused;
  }
  if (*read == CsvRead::kUnreadable) {
    run.Say(where + "Zeile " + std::to_string(record.line) + ", Kopfzeile: " + record.problem);
    return kExitRefused;
  }
  const tariff::Result<BillColumns> columns = FindColumns(record);
  if (!columns) {
    run.Say(where + "Zeile " + std::to_string(record.line) + ": " + columns.problem().message);
    return kExitRefused;
  }

  // Declared before the writer that is built on it, and so destroyed after it.
  OutputBuffer buffer(out);
  const std::unique_ptr<BillWriter> writer = MakeWriter(output, buffer, tariff, reader);
  // Has to come before the loop, which reads the following lines into the same `record`.
  writer->Header(record, *columns);
  for (;;) {
    read = reader.Next(record);
    if (!read) {
      // What is priced so far goes out, but no totals: the bill is not whole.
      buffer.Flush();
      out.flush();
      run.Say(read.problem().message);
      return kExitFailed;
    }
    if (*read == CsvRead::kEnd) break;
    // The line is reported and counted, and reading goes on with the next one.
    if (*read == CsvRead::kUnreadable) {
      run.Refuse(record.line, record.problem);
    } else if (!IsBlank(record)) {
      run.Price(record, *columns, *writer);
    }
    // Once the output has failed, the rest of the bill is not read and the totals are left out.
    if (!buffer.ok()) break;
  }
  if (buffer.ok()) writer->Totals(run.totals());
  // Both flushes come before the test of `out`, because a write error may show only when the last
  // buffered text leaves.
  buffer.Flush();
  out.flush();
  if (!out) {
    run.Say("Die Ausgabe konnte nicht geschrieben werden.");
    return kExitFailed;
  }
  // One refused line is enough for this status, even though the other calls were priced and the
  // totals written.
  return run.totals().refused > 0 ? kExitRefused : 0;
}

int AnswerBill(const std::string& path, const tariff::Tariff& tariff, const BillOutput& output,
               std::ostream& out, std::ostream& errors) {
  const tariff::Result<std::unique_ptr<FileSource>> source = FileSource::Open(path);
  if (!source) {
    errors << console::MessageForLocale("taktuhr: " + source.problem().message + "\n");
    errors.flush();
    return kExitRefused;
  }
  // "-" is passed on as an empty name, which makes the messages speak of the standard input and
  // leave out the file name before "Zeile". The source stays owned here until pricing is done.
  return PriceBill(**source, path == "-" ? std::string_view() : std::string_view(path), tariff,
                   output, out, errors);
}

}  // namespace app
