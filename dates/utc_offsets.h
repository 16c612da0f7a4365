// The UTC offset of a zone's wall clock for a run of calls, read off the
// zone it is given (zone_offsets.h), with the last stretch of one offset
// kept, so that a long list of calls converts between points in time and
// wall-clock times by addition; a call that takes in a change of offset
// asks the zone moment by moment there (OffsetAt). One object per thread: it keeps
// its last stretch unguarded, and shares the zone with the others.
//
//   UtcOffsets offsets(ZoneRules::Current());
//   if (const std::optional<int32_t> g = offsets.SteadyOver(start, start + length)) {
//     // the wall clock reads start + *g + e (seconds) e seconds into the call
//   }
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <utility>

#include "dates/calendar_day.h"
#include "dates/zone_offsets.h"

namespace dates {

class UtcOffsets {
 public:
  // With the offsets of `zone`, the zone of TZ (ZoneRules::Current()) for
  // the program's answers. REQUIRES: zone is not null.
  explicit UtcOffsets(std::shared_ptr<const ZoneOffsets> zone) : zone_(std::move(zone)) {}

  // The offset in force at `t` (seconds the wall clock is ahead of UTC);
  // nullopt when the zone cannot convert `t`.
  std::optional<int32_t> OffsetAt(std::time_t t) const { return zone_->OffsetAt(t); }

  // The one offset in force throughout [from, to], or nullopt when the
  // offset changes within the span (or a moment of it cannot be
  // converted). REQUIRES: from <= to.
  std::optional<int32_t> SteadyOver(std::time_t from, std::time_t to) {
    if (from >= steady_from_ && to < steady_to_) return steady_offset_;
    return LearnSteady(from, to);
  }

  // The point in time at which the wall clock reads `local_seconds`
  // (seconds since 1970-01-01 00:00 of the wall clock), when the offset is
  // steady for a day on either side of it, so that no change of the offset
  // can skip that reading or show it twice; nullopt otherwise.
  std::optional<std::time_t> PointOfWallClock(int64_t local_seconds);

  const ZoneOffsets& zone() const { return *zone_; }

 private:
  // SteadyOver for a span beyond the last steady one.
  std::optional<int32_t> LearnSteady(std::time_t from, std::time_t to);

  std::shared_ptr<const ZoneOffsets> zone_;
  // The last stretch of one offset found, which the next call of a sorted
  // list usually falls in: [steady_from_, steady_to_) with steady_offset_.
  int64_t steady_from_ = 0, steady_to_ = 0;
  int32_t steady_offset_ = 0;
};

}  // namespace dates
