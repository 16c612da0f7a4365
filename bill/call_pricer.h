// Pricing the records of a bill one after the other: each call metered as
// the stopwatch meters it, by the schedule of its start day, and handed to
// the output at once; a record that cannot be priced is refused with one
// message naming its line and what is wrong. Learns on the way the UTC
// offsets of the days it meets and the kind of the last day.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "bill/bill_columns.h"
#include "bill/bill_fields.h"
#include "bill/bill_messages.h"
#include "bill/bill_start.h"
#include "bill/bill_totals.h"
#include "bill/bill_writer.h"
#include "bill/csv_reader.h"
#include "dates/utc_offsets.h"
#include "tariff/calendar.h"
#include "tariff/call_meter.h"
#include "tariff/tables.h"
#include "wording/shown_day.h"
#include "wording/tariff_notes.h"

namespace bill {

class CallPricer {
 public:
  // Refusals go to `messages`, priced calls to the writer given with each.
  CallPricer(const tariff::Tariff& tariff, const BillColumns& columns, BillMessages& messages);

  // A record as the reader handed it out: priced, refused, or passed over
  // when blank.
  void PriceRecord(CsvRead read, CsvRecord& record, BillWriter& writer);

  const BillTotals& totals() const { return totals_; }
  // The totals so far, starting again from none.
  BillTotals FlushTotals();

 private:
  void Price(CsvRecord& record, BillWriter& writer);
  void Refuse(int64_t line, std::string_view problem);

  const tariff::Tariff& tariff_;
  BillColumns columns_;
  BillMessages& messages_;
  dates::UtcOffsets offsets_;
  CallStartReader starts_;
  ZoneNames zones_;
  tariff::CallMeter meter_;
  // A booked weekend rate charges no call before its first day.
  tariff::Tariff unbooked_;
  tariff::CallMeter before_weekend_rate_;
  const tariff::CallMeter* last_meter_ = &meter_;  // the one of last_date_
  wording::SpecialRateDays last_special_{};        // of last_date_
  BillTotals totals_;
  std::optional<dates::CalendarDay> last_date_;
  wording::ShownDay last_day_;  // the schedule of last_date_
};

// A record of blanks only, passed over like an empty line.
bool IsBlank(const CsvRecord& record);

}  // namespace bill
