// The answer to --call: what a planned call costs in each zone, units and
// DM, and the unit interval in each zone from the start and from every
// change of the tariff period during the call. The figures are the
// planner's; this unit only lays them out. Below them the notes on the
// tariff (tariff_notes.h) for the days of the call.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "dates/local_date_time.h"
#include "tariff/holidays.h"
#include "tariff/tables.h"
#include "text/plain_text.h"

namespace answers {

// From `at` on, `period` is in force; each zone's next unit takes its
// interval from `intervals` (half-seconds, by TariffZone).
struct PeriodStretch {
  dates::LocalDateTime at;
  tariff::TariffPeriod period = tariff::TariffPeriod::Mondschein;
  tariff::PerZone<int16_t> intervals{};
  bool operator==(const PeriodStretch&) const = default;
};

struct CallReport {
  int32_t minutes = 0;
  tariff::DayKind day_kind = tariff::DayKind::Workday;  // for the whole call
  std::optional<tariff::Holiday> holiday;  // the one day_kind follows from, if any
  dates::LocalDateTime start, end;         // end: after the call's true length
  // The period at the start, then one entry per change during the call.
  std::vector<PeriodStretch> stretches;
  tariff::PerZone<int32_t> units{};
};

// The names and the price of a unit come from `tariff`.
void PrintCallReport(std::ostream& out, const tariff::Tariff& tariff, const CallReport& report,
                     const text::TextStyle& style);

}  // namespace answers
