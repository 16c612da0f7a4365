// The running time of a call from the steady clock.
#include "screens/running_time.h"

#include <algorithm>
#include <limits>

namespace screens {
namespace {

// The wall reading gives the start's fraction of a second in hundredths, cut
// down, and the steady reading comes a moment after it; the anchor can thus
// lie a few milliseconds late. The updates come just after the wall second
// turns, so this much slack keeps them on the new second without counting a
// second early.
constexpr int64_t kReadingSlackMs = 20;

}  // namespace

CallTimer StartCallTimer(const dates::ClockReading& start, int64_t steady_ms) {
  const int64_t fraction_ms = start.ok ? int64_t{start.hundredths} * 10 : 0;
  return {steady_ms - fraction_ms};
}

int32_t ElapsedSeconds(const CallTimer& timer, int64_t steady_ms) {
  const int64_t seconds = (steady_ms - timer.second_start_ms + kReadingSlackMs) / 1000;
  return static_cast<int32_t>(
      std::clamp<int64_t>(seconds, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace screens
