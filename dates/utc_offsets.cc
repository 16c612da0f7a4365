// Learning and remembering the wall clock's offsets from UTC.
#include "dates/utc_offsets.h"

#include <cassert>

namespace dates {

std::optional<int32_t> UtcOffsets::LearnSteady(std::time_t from, std::time_t to) {
  assert(from <= to);
  const std::optional<ZoneOffsets::Steady> steady = zone_->SteadyAround(from);
  if (!steady || to >= steady->to) return std::nullopt;
  steady_from_ = steady->from;
  steady_to_ = steady->to;
  steady_offset_ = steady->offset;
  return steady->offset;
}

std::optional<std::time_t> UtcOffsets::PointOfWallClock(int64_t local_seconds) {
  // Any offset a time zone has is less than a day, so every point at which
  // the wall clock reads so lies within a day of the reading taken as UTC;
  // with one offset throughout that span, there is one such point.
  const auto guess = static_cast<std::time_t>(local_seconds);
  const std::optional<int32_t> offset = SteadyOver(guess - kSecondsPerDay, guess + kSecondsPerDay);
  if (!offset) return std::nullopt;
  return guess - *offset;
}

}  // namespace dates
