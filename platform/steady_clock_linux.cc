// The boot clock of Linux, which counts a suspend.
#include "platform/steady_clock.h"

namespace platform {

timespec SteadyClockNow() {
  timespec now{};
  // Linux has had CLOCK_BOOTTIME since 2.6.39; a failure cannot happen for a
  // valid clock id, and the monotonic clock would be the fallback.
  if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) clock_gettime(CLOCK_MONOTONIC, &now);
  return now;
}

}  // namespace platform
