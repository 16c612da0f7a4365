// The charge of one call in one zone, for lists of calls: metered exactly
// as the stopwatch's meter (charges.h) and the planner (call_plan.h) meter
// it, but without a step per second. A unit is charged when it begins; each
// new unit takes the interval of the period in force at the whole second in
// which the stopwatch sees it begin; the schedule of `kind` (the start
// day's) holds for the whole call, across midnight too; the length is the
// call's true length, so the wall clock jumps with summer time.
//
// The call is cut into stretches in which one period is in force, and the
// units that begin within a stretch are counted by one division. The wall
// clock is worked out from the UTC offset: the next change of period is
// found as an elapsed time by arithmetic, and the offset is read off the
// zone the caller hands in (utc_offsets.h) at most a few times per
// stretch, and once where no change of offset falls in the call.
//
//   const tariff::CallMeter meter(tariff);  // one of each for the whole list
//   dates::UtcOffsets offsets(zone);  // the zone the caller reads the calls in
//   const tariff::Charge c =
//       meter.Meter(tariff::DayKind::Workday, tariff::TariffZone::Fern, start, 183, offsets);
#pragma once

#include <array>
#include <cstdint>
#include <ctime>

#include "dates/utc_offsets.h"
#include "tariff/charges.h"
#include "tariff/tables.h"

namespace tariff {

class CallMeter {
 public:
  // REQUIRES: every unit interval of the tariff longer than a second (the
  // per-second meter begins at most one unit a second).
  explicit CallMeter(const Tariff& tariff);

  // What a call of `length_seconds` from `start` costs in `zone` by the
  // schedule of `kind`. REQUIRES: 0 <= length_seconds; the zone of
  // `offsets` converts every moment of the call to local time.
  Charge Meter(DayKind kind, TariffZone zone, std::time_t start, int32_t length_seconds,
               dates::UtcOffsets& offsets) const;

 private:
  // A day's schedule in seconds of the day, read off the tariff's once:
  // entry i (from 0) holds from starts[i] up to starts[i + 1], and a unit
  // that begins in it takes intervals[i].
  struct Day {
    std::array<int32_t, kScheduleEntries> starts{};
    std::array<PerZone<int16_t>, kScheduleEntries> intervals{};
  };

  const Tariff& tariff_;
  std::array<Day, 2> days_;  // by DayKind
};

}  // namespace tariff
