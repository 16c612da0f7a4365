// What a call of a fixed length costs as its start moves through a span of
// time: the starts, second by second, grouped into runs over which the
// charge stays the same. Every start is charged as the stopwatch's meter
// charges it (charges.h; the list meter of call_meter.h does the same
// sums): a unit is charged when it begins and takes the interval of the
// period in force at the whole second the stopwatch sees it begin, the
// schedule of the start's day holds for the whole call, the length is the
// call's true length across summer time.
//
// The span is cut once into pieces in which no period of either day
// schedule changes and the date stays the same: the borders of both
// schedules, midnight and each change of the UTC offset, found in the
// offsets of the zone the caller hands in. A charge is a
// division per piece of the call. A call's charge then stays the same
// when its start moves later until its start or one of its unit
// boundaries reaches the next border: at each piece it meets, the last
// unit boundary before the piece's end is the first to cross that border.
// So one charge is worked out per such crossing, not per second.
//
//   const tariff::StartCosts costs(tariff, from, until, 30 * 60, kind_of_day, zone);
//   costs.ForEachRun(tariff::TariffZone::Fern, [](const tariff::StartRun& run) { ... });
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <vector>

#include "dates/zone_offsets.h"
#include "tariff/calendar.h"
#include "tariff/charges.h"
#include "tariff/tables.h"

namespace tariff {

// The schedule a call that starts on `date` is charged by.
using StartDayKind = std::function<DayKind(const dates::CalendarDay& date)>;

// Starts from `first` to `last` (seconds since the epoch, both included)
// at which the call costs `charge`.
struct StartRun {
  std::time_t first = 0, last = 0;
  Charge charge;
  bool operator==(const StartRun&) const = default;
};

class StartCosts {
 public:
  // The starts from `from` to `until`, both included, of a call of
  // `length_seconds`, a start on a day charged by `kind_of` that day's
  // schedule, on the wall clock of `zone`. REQUIRES: from <= until; 0 <=
  // length_seconds; every unit interval of the tariff longer than a second.
  StartCosts(const Tariff& tariff, std::time_t from, std::time_t until, int32_t length_seconds,
             const StartDayKind& kind_of, const dates::ZoneOffsets& zone);

  // Hands each run of `zone` to `take`, in the order of time; two runs
  // next to each other have different charges.
  void ForEachRun(TariffZone zone, const std::function<void(const StartRun&)>& take) const;

 private:
  // From `at` up to the next piece's `at`, the wall clock shows one date
  // and no period of either schedule changes; a call that starts here is
  // charged by the schedule of `start_kind`.
  struct Piece {
    int64_t at = 0;
    std::array<TariffPeriod, 2> period{};  // by DayKind
    DayKind start_kind = DayKind::Workday;
  };

  const Tariff& tariff_;
  int64_t from_, until_;
  int32_t length_;
  // Ends with a piece that begins after the last call's end, of which only
  // `at` is read.
  std::vector<Piece> pieces_;
};

}  // namespace tariff
