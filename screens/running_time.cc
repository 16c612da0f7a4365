// The running time of a call across midnight and clock changes.
#include "screens/running_time.h"

namespace screens {
namespace {

constexpr int32_t kSecondsPerDay = 24 * 3600;
constexpr int32_t kLongestStep = kSecondsPerDay / 2;

// Seconds from `earlier` forward to `later`, through midnight when `later`
// is the smaller time of day.
int32_t ForwardStep(tariff::ClockTime earlier, tariff::ClockTime later) {
  if (later >= earlier) return tariff::ClockToSeconds(tariff::ClockDifference(later, earlier));
  return kSecondsPerDay - tariff::ClockToSeconds(tariff::ClockDifference(earlier, later));
}

}  // namespace

RunningTime StartRunningTime(tariff::ClockTime start) { return {start, 0}; }

void AdvanceRunningTime(RunningTime& running, tariff::ClockTime now) {
  const int32_t step = ForwardStep(running.last_reading, now);
  if (step <= kLongestStep) running.seconds += step;
  running.last_reading = now;
}

tariff::ClockTime SpanOfSeconds(int32_t seconds) {
  return seconds / 3600 * 10000 + seconds / 60 % 60 * 100 + seconds % 60;
}

}  // namespace screens
