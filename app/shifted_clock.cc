// A clock at a chosen time.
#include "app/shifted_clock.h"

#include <ctime>

namespace app {

tariff::ClockReading ShiftedClock::Query() {
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) return {};
  tariff::ClockReading reading =
      tariff::LocalReading(now.tv_sec + static_cast<std::time_t>(offset_.count()), now.tv_nsec);
  // The shift is this clock's alone: the moments a wait is given stay
  // instants of the system clock.
  reading.taken_at = tariff::InstantOf(now.tv_sec, now.tv_nsec);
  return reading;
}

}  // namespace app
