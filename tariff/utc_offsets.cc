// Learning and remembering the wall clock's offsets from UTC.
#include "tariff/utc_offsets.h"

#include <algorithm>
#include <cassert>

#include "tariff/clock.h"

namespace tariff {

std::optional<int32_t> UtcOffsets::At(std::time_t t) {
  const ClockReading reading = LocalReading(t, 0);
  if (!reading.ok) return std::nullopt;
  return reading.utc_offset;
}

std::optional<int32_t> UtcOffsets::AtDayStart(int64_t day) {
  Slot& slot = slots_[static_cast<size_t>(FloorMod(day, static_cast<int64_t>(slots_.size())))];
  if (slot.day != day) {
    slot.day = day;
    slot.offset = At(static_cast<std::time_t>(day * kSecondsPerDay));
  }
  return slot.offset;
}

std::optional<int32_t> UtcOffsets::LearnSteady(std::time_t from, std::time_t to) {
  assert(from <= to);
  // The day starts at and after both ends; one change at most between two
  // of them shows as a difference.
  const int64_t first = FloorDiv(from, kSecondsPerDay);
  const int64_t last = FloorDiv(to, kSecondsPerDay) + 1;
  const std::optional<int32_t> offset = AtDayStart(first);
  if (!offset) return std::nullopt;
  for (int64_t day = first + 1; day <= last; ++day) {
    if (AtDayStart(day) != offset) return std::nullopt;
  }
  // Two steady spans of one offset that overlap are one.
  const int64_t span_from = first * kSecondsPerDay, span_to = last * kSecondsPerDay;
  if (*offset == steady_offset_ && span_from <= steady_to_ && span_to >= steady_from_) {
    steady_from_ = std::min(steady_from_, span_from);
    steady_to_ = std::max(steady_to_, span_to);
  } else {
    steady_from_ = span_from;
    steady_to_ = span_to;
    steady_offset_ = *offset;
  }
  return offset;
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

}  // namespace tariff
