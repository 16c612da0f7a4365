// A clock at a chosen time.
#include "app/shifted_clock.h"

#include <ctime>

namespace app {

dates::ClockReading ShiftedClock::Query() {
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) return {};
  dates::ClockReading reading =
      dates::LocalReading(now.tv_sec + static_cast<std::time_t>(offset_.count()), now.tv_nsec);
  // The shift is this clock's alone: the moments a wait is given stay
  // instants of the system clock.
  reading.taken_at = dates::InstantOf(now.tv_sec, now.tv_nsec);
  return reading;
}

}  // namespace app
