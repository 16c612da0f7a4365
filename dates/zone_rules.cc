// Learning the offsets of TZ stretch by stretch, and reading them.
#include "dates/zone_rules.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>

#include "dates/calendar_day.h"

namespace dates {
namespace {

// Turns answers of localtime_r into tables of offset changes and serves lookups from them. Time is
// cut into blocks of 2^25 seconds: Learn samples one block and narrows each difference down to a
// second, and BlockAt publishes the result in a two-level table of atomic pointers. OffsetAt and
// SteadyAround search a block's changes, while PassesOf tries the offsets in force near a reading.
// A published block stays unchanged until the destructor, so pointers from BlockAt hold as long as
// the rules do.
constexpr int64_t kSampleStep = 6 * 3600;
constexpr int64_t kDay = 86'400;

struct Sample {
  bool ok = false;
  int32_t offset = 0;
  bool summer = false;
};

Sample SampleAt(int64_t t) {
  const auto seconds = static_cast<std::time_t>(t);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return {};
  // tm_isdst is negative when the C library does not know, which counts as not summer here.
  return {true, UtcOffsetOf(local, seconds), local.tm_isdst > 0};
}

}  // namespace

// Frees what BlockAt published. No other thread may still be using the rules.
ZoneRules::~ZoneRules() {
  for (std::atomic<Chunk*>& slot : chunks_) {
    Chunk* const chunk = slot.load(std::memory_order_acquire);
    if (chunk == nullptr) continue;
    for (std::atomic<const Block*>& block : chunk->blocks) delete block.load(std::memory_order_acquire);
    delete chunk;
  }
}

std::shared_ptr<const ZoneRules> ZoneRules::Current() {
  static std::mutex mutex;
  static std::shared_ptr<const ZoneRules> rules;
  static std::optional<std::string> rules_tz;
  const std::lock_guard<std::mutex> lock(mutex);
  // localtime_r need not look at TZ again; tzset makes it.
  tzset();
  const char* const tz = std::getenv("TZ");
  // An optional keeps an unset TZ apart from an empty one, and the string is a copy because
  // getenv's buffer may change later.
  const std::optional<std::string> now = tz ? std::optional<std::string>(tz) : std::nullopt;
  if (!rules || now != rules_tz) {
    rules = std::make_shared<const ZoneRules>();
    rules_tz = now;
  }
  return rules;
}

ZoneRules::Block ZoneRules::Learn(int64_t index) {
  Block block;
  const int64_t begin = index * (int64_t{1} << kBlockShift);
  const int64_t end = begin + (int64_t{1} << kBlockShift);
  Sample last = SampleAt(begin);
  if (!last.ok) return block;
  block.first = last.offset;
  int64_t last_at = begin;
  for (int64_t t = begin + kSampleStep;; t += kSampleStep) {
    // The block ends before `end`, so the last sample is pulled back to end - 1 and every second
    // of the block lies between two samples.
    const int64_t at = std::min(t, end - 1);
    const Sample sample = SampleAt(at);
    if (!sample.ok) return Block{};
    // Each change in (last_at, at], the first second of its new offset
    // found by halving; more than one when the sample still differs.
    while (sample.offset != last.offset) {
      // `same` has the old offset and `changed` a different one throughout; once they are
      // adjacent, `changed` is the first second of the new offset. Six hours, 21600 seconds, take
      // at most 15 halvings.
      int64_t same = last_at, changed = at;
      Sample after = sample;
      while (changed - same > 1) {
        const int64_t middle = same + (changed - same) / 2;
        const Sample s = SampleAt(middle);
        if (!s.ok) return Block{};
        if (s.offset == last.offset) {
          same = middle;
        } else {
          changed = middle;
          after = s;
        }
      }
      block.changes.push_back({changed, last.offset, after.offset, after.summer});
      // The search goes on from the change just found, so a second change before `at` is recorded
      // with the right `before`.
      last = after;
      last_at = changed;
    }
    last = sample;
    last_at = at;
    if (at == end - 1) break;
  }
  block.ok = true;
  return block;
}

const ZoneRules::Block* ZoneRules::BlockAt(int64_t index) const {
  const int64_t slot = index - kFirstBlock;
  // Slot 0 is block -2048 and the last slot, 10239, is block 8191.
  if (slot < 0 || slot >= static_cast<int64_t>(kChunks * kChunkBlocks)) return nullptr;
  std::atomic<Chunk*>& chunk_slot = chunks_[static_cast<size_t>(slot) / kChunkBlocks];
  Chunk* chunk = chunk_slot.load(std::memory_order_acquire);
  if (chunk == nullptr) {
    auto* const fresh = new Chunk();
    // The first thread to swap its chunk in wins. On failure the exchange loads the winner's
    // pointer into `chunk`, so the loser deletes its own and goes on with the shared one.
    if (chunk_slot.compare_exchange_strong(chunk, fresh, std::memory_order_acq_rel)) {
      chunk = fresh;
    } else {
      delete fresh;
    }
  }
  std::atomic<const Block*>& block_slot = chunk->blocks[static_cast<size_t>(slot) % kChunkBlocks];
  const Block* block = block_slot.load(std::memory_order_acquire);
  if (block == nullptr) {
    // Learnt outside any lock, so two threads may do the same work. A block that failed is
    // published too, with ok false, and is not tried again.
    const auto* const fresh = new Block(Learn(index));
    if (block_slot.compare_exchange_strong(block, fresh, std::memory_order_acq_rel)) {
      block = fresh;
    } else {
      delete fresh;
    }
  }
  return block;
}

std::optional<int32_t> ZoneRules::OffsetAt(int64_t t) const {
  // The shift rounds down for negative times as well: -1 belongs to block -1, not 0.
  const Block* const block = BlockAt(t >> kBlockShift);
  if (block == nullptr || !block->ok) return std::nullopt;
  // Finds the first change later than `t`; the one before it set the offset in force. A change at
  // exactly `t` already counts.
  const auto after = std::upper_bound(block->changes.begin(), block->changes.end(), t,
                                      [](int64_t at, const OffsetChange& c) { return at < c.at; });
  return after == block->changes.begin() ? block->first : std::prev(after)->after;
}

std::optional<ZoneRules::Steady> ZoneRules::SteadyAround(int64_t t) const {
  const int64_t index = t >> kBlockShift;
  const Block* const block = BlockAt(index);
  if (block == nullptr || !block->ok) return std::nullopt;
  const auto after = std::upper_bound(block->changes.begin(), block->changes.end(), t,
                                      [](int64_t at, const OffsetChange& c) { return at < c.at; });
  Steady steady;
  steady.offset = after == block->changes.begin() ? block->first : std::prev(after)->after;
  steady.from = after == block->changes.begin() ? index << kBlockShift : std::prev(after)->at;
  steady.to = after == block->changes.end() ? (index + 1) << kBlockShift : after->at;
  // Across the edges of the block into its neighbours, as far as their
  // first change, so that a stretch does not end where no change is.
  if (after == block->changes.begin()) {
    if (const Block* const before = BlockAt(index - 1); before != nullptr && before->ok) {
      const int32_t last = before->changes.empty() ? before->first : before->changes.back().after;
      // If the offsets differ, the change lies on the edge itself and `from` is already right.
      if (last == steady.offset) {
        steady.from = before->changes.empty() ? (index - 1) << kBlockShift : before->changes.back().at;
      }
    }
  }
  if (after == block->changes.end()) {
    if (const Block* const next = BlockAt(index + 1); next != nullptr && next->ok) {
      if (next->first == steady.offset) {
        steady.to = next->changes.empty() ? (index + 2) << kBlockShift : next->changes.front().at;
      }
    }
  }
  return steady;
}

size_t ZoneRules::ChangesWithin(int64_t from, int64_t to, OffsetChange* out, size_t most) const {
  size_t count = 0;
  // `to` is exclusive, so the last block is that of to - 1.
  for (int64_t index = from >> kBlockShift; index <= (to - 1) >> kBlockShift; ++index) {
    const Block* const block = BlockAt(index);
    if (block == nullptr || !block->ok) continue;
    for (const OffsetChange& change : block->changes) {
      if (change.at >= from && change.at < to && count < most) out[count++] = change;
    }
  }
  return count;
}

WallClockPasses ZoneRules::PassesOf(int64_t local_seconds) const {
  WallClockPasses passes;
  // Every offset is less than a day, so each point at which the wall clock
  // reads so lies within a day of the reading taken as UTC, and its offset
  // is one of those in force in that span.
  const int64_t from = local_seconds - kDay, to = local_seconds + kDay;
  const std::optional<int32_t> first = OffsetAt(from);
  if (!first) return passes;
  std::array<OffsetChange, 8> changes{};
  const size_t count = ChangesWithin(from, to, changes.data(), changes.size());
  std::array<int32_t, 9> offsets{};
  size_t offset_count = 0;
  // The offset at `from` and the one after each change are the candidates, at most 1 + 8, which
  // fits the array.
  offsets[offset_count++] = *first;
  for (size_t i = 0; i < count; ++i) offsets[offset_count++] = changes[i].after;
  for (size_t i = 0; i < offset_count; ++i) {
    const int32_t offset = offsets[i];
    // An offset that comes back after a change away would give the same moment twice.
    if (std::find(offsets.begin(), offsets.begin() + static_cast<std::ptrdiff_t>(i), offset) !=
        offsets.begin() + static_cast<std::ptrdiff_t>(i)) {
      continue;
    }
    const int64_t at = local_seconds - offset;
    // A candidate counts only if the zone has that offset at the resulting moment. For 02:30 on
    // 1996-10-27 in German time, 7200 gives a moment 1800 seconds before the change and 3600 one
    // 1800 seconds after it, so both pass.
    if (OffsetAt(at) != offset || passes.count == WallClockPasses::kMost) continue;
    passes.at[passes.count] = at;
    passes.offset[passes.count] = offset;
    ++passes.count;
  }
  // Earliest first.
  for (size_t i = 1; i < passes.count; ++i) {
    for (size_t j = i; j > 0 && passes.at[j] < passes.at[j - 1]; --j) {
      std::swap(passes.at[j], passes.at[j - 1]);
      std::swap(passes.offset[j], passes.offset[j - 1]);
    }
  }
  if (passes.count == 0) {
    for (size_t i = 0; i < count; ++i) {
      const OffsetChange& c = changes[i];
      // Only a forward change has readings between its two bounds. With 3600 before and 7200
      // after, a change at 01:00 UTC skips 02:00 up to but not including 03:00.
      if (local_seconds >= c.at + c.before && local_seconds < c.at + c.after) passes.skipped_by = c;
    }
  }
  return passes;
}

}  // namespace dates
