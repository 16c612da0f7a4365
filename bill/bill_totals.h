// The totals of a bill: calls and units per zone, the refused lines, and
// the days the calls began on; added up call by call, or piece by piece
// when threads price the bill side by side.
#pragma once

#include <cstdint>
#include <optional>

#include "bill/charge_check.h"
#include "dates/calendar_day.h"
#include "tariff/tables.h"
#include "wording/tariff_notes.h"

namespace bill {

struct CallCount {
  int64_t calls = 0;
  int64_t units = 0;
};

struct BillTotals {
  tariff::PerZone<CallCount> zones{};
  int64_t refused = 0;  // lines that could not be priced
  // The first and the last day a priced call began on, for the notes on
  // the tariff; unset while none was priced.
  std::optional<dates::CalendarDay> first_day, last_day;
  wording::SpecialRateDays special_rate_days{};  // met by a priced call
  CheckTotals check;

  void Add(tariff::TariffZone zone, int32_t units, const dates::CalendarDay& day);
  // Those of a later part of the same bill.
  void Add(const BillTotals& later);
  CallCount All() const;
};

}  // namespace bill
