// A clock at a chosen time.
#include "app/shifted_clock.h"

#include <ctime>

namespace app {

tariff::ClockReading ShiftedClock::Query() {
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) return {};
  return tariff::LocalReading(now.tv_sec + static_cast<std::time_t>(offset_.count()), now.tv_nsec);
}

}  // namespace app
