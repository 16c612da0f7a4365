// Pricing a bill's records: the fields of a call read, metered, counted.
#include "bill/call_pricer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/text.h"
#include "dates/zone_rules.h"

namespace bill {

// Turns a record into a priced call for the writer, a counted refusal with its message, or nothing
// when all its fields are blank. A call passes through checks on its number of fields, the reading
// of each field, and metering by the schedule of its start day. That schedule is kept from call to
// call and looked up again only when the date changes, so the kept day, special rates and meter
// must change together.
bool IsBlank(const CsvRecord& record) {
  return std::all_of(record.fields.begin(), record.fields.end(),
                     [](const CsvField& field) { return base::TrimBlanks(field.text).empty(); });
}

// Members are initialized in the order the class declares them, not in the order of this list:
// offsets_ has to stand before starts_, and unbooked_ before before_weekend_rate_, which are built
// from them.
CallPricer::CallPricer(const tariff::Tariff& tariff, const BillColumns& columns,
                       BillMessages& messages)
    : tariff_(tariff),
      columns_(columns),
      messages_(messages),
      offsets_(dates::ZoneRules::Current()),
      starts_(offsets_),
      zones_(tariff),
      meter_(tariff),
      unbooked_(tariff::WithoutWeekendRate(tariff)),
      before_weekend_rate_(unbooked_) {}

// Only the totals start anew; the offsets and the kept day stay for the next records.
BillTotals CallPricer::FlushTotals() { return std::exchange(totals_, BillTotals{}); }

void CallPricer::PriceRecord(CsvRead read, CsvRecord& record, BillWriter& writer) {
  // Tested before blankness: the reader clears the fields of an unreadable record, and a record
  // without fields counts as blank, so its refusal would be lost.
  if (read == CsvRead::Unreadable) {
    Refuse(record.line, record.problem);
  } else if (!IsBlank(record)) {
    Price(record, writer);
  }
}

void CallPricer::Refuse(int64_t line, std::string_view problem) {
  std::string after;
  after.reserve(2 + problem.size());
  after += ": ";
  after += problem;
  messages_.SayAboutLine(line, after);
  ++totals_.refused;
}

void CallPricer::Price(CsvRecord& record, BillWriter& writer) {
  const BillColumns& columns = columns_;
  // Extra fields are dropped when blank: under a header of 4 columns, a line with 6 fields whose
  // last two are empty is cut to 4 and priced.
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
  // One past the highest index read below. A line may lack trailing columns that pricing does not
  // use, but each index used from here on exists.
  const size_t needed = std::max({columns.start, columns.duration, columns.zone,
                                  columns.charged ? columns.charged->index : 0}) +
                        1;
  if (record.fields.size() < needed) {
    Refuse(record.line, "die Zeile hat nur " + std::to_string(record.fields.size()) +
                            (record.fields.size() == 1 ? " Feld" : " Felder") + ", erwartet werden " +
                            std::to_string(columns.count) + " wie in der Kopfzeile");
    return;
  }
  // All the fields are read before any is refused, so that one message names everything wrong with
  // the line. Without a charged column a 0 stands in, which passes the test and is not used again.
  const base::Result<CallStart> start = starts_.Read(record.fields[columns.start].text);
  const base::Result<int32_t> seconds = ReadDuration(record.fields[columns.duration].text);
  const base::Result<tariff::TariffZone> zone = zones_.Read(record.fields[columns.zone].text);
  const base::Result<int64_t> charged =
      columns.charged ? ReadCharged(*columns.charged, record.fields[columns.charged->index].text, tariff_)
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
  const dates::CalendarDay& date = start->moment.date;
  if (!last_date_ || !(*last_date_ == date)) {
    last_date_ = date;
    last_day_ = wording::DayToShow(tariff_, date, std::nullopt);
    last_special_ = wording::SpecialRatesOn(tariff_, date);
    // With a booked weekend rate, a date on which it does not apply is metered by the tariff
    // without it.
    last_meter_ = tariff_.weekend_rate_booked && !tariff::WeekendRateOn(tariff_, date)
                      ? &before_weekend_rate_
                      : &meter_;
  }
  const tariff::Charge charge =
      last_meter_->Meter(last_day_.kind, *zone, start->time, *seconds, offsets_);
  std::optional<ChargeCheck> check;
  if (columns.charged) {
    check = CheckCharge(*columns.charged, *charged, tariff_, charge.units);
    totals_.check.Add(*check);
  }
  writer.Call(
      PricedCall{record, *start, *seconds, *zone, last_day_.kind, last_day_.holiday, charge, check});
  totals_.Add(*zone, charge.units, date);
  for (size_t i = 0; i < last_special_.size(); ++i) {
    totals_.special_rate_days[i] = totals_.special_rate_days[i] || last_special_[i];
  }
}

}  // namespace bill
