// Finding the cheapest start for --cheapest: for each zone, what a call of
// a given length costs when it starts at once, the starts at which it costs
// least, and the cheaper starts that come before the first of those. Each
// start is charged by the schedule of its own day (shown_day.h, as --call
// charges it), or by the one the user chose; the runs of equal charge come
// from the tariff (start_costs.h). The answer keeps points in time; the
// text and the JSON date them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <vector>

#include "dates/local_date_time.h"
#include "tariff/charges.h"
#include "tariff/holidays.h"
#include "tariff/start_costs.h"
#include "tariff/tables.h"

namespace answers {

// How many cheaper but not cheapest runs are kept, and how long a run must
// last to be one: a quarter of an hour to start in is a plan, while the
// steps of a minute or two by which the charge falls towards a cheaper
// period only crowd the list.
inline constexpr size_t kSoonerRuns = 5;
inline constexpr std::time_t kShortestSoonerRun = 15 * 60;

struct ZoneStarts {
  tariff::TariffZone zone = tariff::TariffZone::City;
  tariff::Charge at_once;  // a start at the first moment of the span
  tariff::Charge cheapest;
  // Every run at the cheapest charge, in the order of time.
  std::vector<tariff::StartRun> cheapest_runs;
  // Runs of at least kShortestSoonerRun before the first cheapest run, in
  // the order of time, each cheaper than a start at once and than every
  // one before it: what waiting a while saves. The cheapest kSoonerRuns.
  std::vector<tariff::StartRun> sooner;
};

// A day of the span charged by the weekend schedule for a holiday.
struct HolidayInSpan {
  dates::CalendarDay day;
  tariff::Holiday holiday;
};

struct CheapestStarts {
  int32_t minutes = 0;
  std::time_t from = 0, until = 0;  // the first and the last start, both included
  std::optional<tariff::DayKind> chosen;  // --workday, --weekend
  std::vector<ZoneStarts> zones;
  std::vector<HolidayInSpan> holidays;  // none when a kind is chosen
};

// The cheapest starts of a call of `minutes` from `from` to `until` in
// `zone`, or in every zone. REQUIRES: from <= until, minutes >= 1.
CheapestStarts FindCheapestStarts(const tariff::Tariff& tariff, std::time_t from, std::time_t until,
                                  int32_t minutes, std::optional<tariff::TariffZone> zone,
                                  std::optional<tariff::DayKind> chosen);

}  // namespace answers
