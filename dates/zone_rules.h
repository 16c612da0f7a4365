// The offsets from UTC of the wall clock of TZ, learnt from the C library
// once for each stretch of about a year that is asked about and then kept,
// so that converting between points in time and wall-clock readings asks
// the C library nothing per call: it holds no guess from one call to the
// next that could change an answer, and no lock that threads would queue
// on. Every thread reads the stretches learnt so far without a lock; a
// stretch two threads learn at once is kept once.
//
// A stretch is sampled every six hours and each change of offset between
// two samples found to the second, so a zone that changed its offset and
// back within six hours would not be seen. The rules cover the points in
// time of the years -200 to 10000; outside them nothing converts.
//
//   const std::shared_ptr<const ZoneRules> rules = ZoneRules::Current();
//   const WallClockPasses passes = rules->PassesOf(local_seconds);
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "dates/zone_offsets.h"

namespace dates {

class ZoneRules final : public ZoneOffsets {
 public:
  ZoneRules() = default;
  ~ZoneRules() override;

  // The rules of TZ as it is set now, the same object for as long as TZ is
  // not changed. Takes a lock: ask once for a run of conversions.
  static std::shared_ptr<const ZoneRules> Current();

  // Nullopt where the system cannot convert `t`.
  std::optional<int32_t> OffsetAt(int64_t t) const override;
  // Cut at a change or at the end of the stretches learnt around `t`.
  std::optional<Steady> SteadyAround(int64_t t) const override;
  WallClockPasses PassesOf(int64_t local_seconds) const override;

 private:
  struct Block {
    bool ok = false;
    int32_t first = 0;  // the offset at the block's first second
    std::vector<OffsetChange> changes;
  };
  static constexpr int kBlockShift = 25;  // 2^25 s, about 388 days
  static constexpr int64_t kFirstBlock = -2048;
  static constexpr size_t kChunkBlocks = 256, kChunks = 40;
  struct Chunk {
    std::array<std::atomic<const Block*>, kChunkBlocks> blocks{};
  };

  static Block Learn(int64_t index);
  // The block of `index`, learnt now when no thread has; nullptr outside
  // the rules' years.
  const Block* BlockAt(int64_t index) const;
  // The changes in [from, to), earliest first, at most `most`.
  size_t ChangesWithin(int64_t from, int64_t to, OffsetChange* out, size_t most) const;

  mutable std::array<std::atomic<Chunk*>, kChunks> chunks_{};
};

}  // namespace dates
