// What the program asks of a time zone: the wall clock's offset from UTC
// at a moment, the stretch of one offset around it, and the moments at
// which the wall clock shows a reading. An interface, so that the model
// (tariff/) reckons with a zone it is handed and never asks the system:
// the zone of TZ (ZoneRules, zone_rules.h) is chosen by the front ends,
// and a reading of the wall clock follows from it (ZoneReading).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>

#include "dates/clock.h"

namespace dates {

// A change of the wall clock's offset at the second `at`, the first that
// has the offset `after`; `summer_after` says the new offset is summer time.
struct OffsetChange {
  int64_t at = 0;
  int32_t before = 0, after = 0;
  bool summer_after = false;
};

// The points in time at which the wall clock shows one reading, earliest
// first, each with its offset; none for a reading the clocks skip, with the
// change that skips it.
struct WallClockPasses {
  static constexpr size_t kMost = 4;
  size_t count = 0;
  std::array<int64_t, kMost> at{};
  std::array<int32_t, kMost> offset{};
  std::optional<OffsetChange> skipped_by;
};

class ZoneOffsets {
 public:
  ZoneOffsets() = default;
  virtual ~ZoneOffsets() = default;
  // A zone is passed by reference; copying through the base would slice.
  ZoneOffsets(const ZoneOffsets&) = delete;
  ZoneOffsets& operator=(const ZoneOffsets&) = delete;

  // The offset in force at `t` (seconds since the epoch the wall clock is
  // ahead of UTC); nullopt where the zone cannot convert `t`.
  virtual std::optional<int32_t> OffsetAt(int64_t t) const = 0;

  // The stretch [from, to) around `t` in which one offset holds; it may end
  // before the next change, never after it.
  struct Steady {
    int64_t from = 0, to = 0;
    int32_t offset = 0;
  };
  virtual std::optional<Steady> SteadyAround(int64_t t) const = 0;

  // Every point at which the wall clock reads `local_seconds` (seconds
  // since 1970-01-01 00:00 of the wall clock).
  virtual WallClockPasses PassesOf(int64_t local_seconds) const = 0;
};

// The wall clock of `zone` at `seconds` since the epoch, reckoned from its
// offset alone; `nanoseconds` gives the hundredths and taken_at. A failed
// reading where the zone cannot convert the moment.
ClockReading ZoneReading(const ZoneOffsets& zone, std::time_t seconds, long nanoseconds);

}  // namespace dates
