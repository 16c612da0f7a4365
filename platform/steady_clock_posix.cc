// The monotonic clock of POSIX.
#include "platform/steady_clock.h"

namespace platform {

timespec SteadyClockNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now;
}

}  // namespace platform
