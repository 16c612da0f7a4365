// One call of a bill as its outputs receive it once it is priced: the
// record as read, and what the pricing found in it.
#pragma once

#include <cstdint>
#include <optional>

#include "bill/bill_start.h"
#include "bill/charge_check.h"
#include "bill/csv_reader.h"
#include "tariff/charges.h"
#include "tariff/holidays.h"
#include "tariff/tables.h"

namespace bill {

struct PricedCall {
  const CsvRecord& record;  // as read, every column
  const CallStart& start;
  int32_t seconds = 0;
  tariff::TariffZone zone = tariff::TariffZone::City;
  tariff::DayKind kind = tariff::DayKind::Workday;
  std::optional<tariff::Holiday> holiday;  // the one kind follows from, if any
  tariff::Charge charge;
  std::optional<ChargeCheck> check;  // with a column of charges
};

}  // namespace bill
