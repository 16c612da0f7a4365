// The UTC offset of the wall clock of TZ, learnt through the clock seam
// (LocalReading) at the start of each UTC day that a run of calls touches,
// and remembered, so that a long list of calls converts between points in
// time and wall-clock times by addition instead of asking the system for
// every call.
//
// A span whose neighbouring day starts all show the same offset has that
// offset throughout: a time zone changes its offset at most once within a
// day (the change to and from summer time, months apart). A span that takes
// in a change gives no steady offset, and a caller asks the system moment by
// moment there (At).
//
//   tariff::UtcOffsets offsets;
//   if (const std::optional<int32_t> g = offsets.SteadyOver(start, start + length)) {
//     // the wall clock reads start + *g + e (seconds) e seconds into the call
//   }
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>

namespace tariff {

inline constexpr int32_t kSecondsPerDay = 86'400;

class UtcOffsets {
 public:
  // The offset in force at `t` (seconds the wall clock is ahead of UTC),
  // asked of the system each time; nullopt when it cannot convert `t`.
  static std::optional<int32_t> At(std::time_t t);

  // The one offset in force throughout [from, to], or nullopt when the
  // offset changes within the span (or a day start around it cannot be
  // converted). REQUIRES: from <= to.
  std::optional<int32_t> SteadyOver(std::time_t from, std::time_t to) {
    if (from >= steady_from_ && to <= steady_to_) return steady_offset_;
    return LearnSteady(from, to);
  }

  // The point in time at which the wall clock reads `local_seconds`
  // (seconds since 1970-01-01 00:00 of the wall clock), when the offset is
  // steady for a day on either side of it, so that no change of summer time
  // can skip that reading or show it twice; nullopt otherwise.
  std::optional<std::time_t> PointOfWallClock(int64_t local_seconds);

 private:
  // SteadyOver for a span beyond the last steady one.
  std::optional<int32_t> LearnSteady(std::time_t from, std::time_t to);

  // The offset at the start of UTC day `day` (days since 1970-01-01),
  // remembered in a slot of its own until a day that shares the slot needs
  // it. 1024 slots hold the days of almost three years at once.
  std::optional<int32_t> AtDayStart(int64_t day);

  struct Slot {
    int64_t day = INT64_MIN;  // no day yet
    std::optional<int32_t> offset;
  };
  std::array<Slot, 1024> slots_{};
  // The last span found steady, which the next call of a sorted list
  // usually falls in: [steady_from_, steady_to_] with steady_offset_.
  int64_t steady_from_ = 0, steady_to_ = -1;
  int32_t steady_offset_ = 0;
};

// The floor of a / b for b > 0, also for negative a (times before 1970).
constexpr int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }
// The remainder that goes with FloorDiv: 0 to b - 1.
constexpr int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

}  // namespace tariff
