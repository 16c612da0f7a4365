// The steady clock that times what the user watches (a call's length): it
// never goes back, and it counts the time the machine is suspended where
// the system has such a clock, so that a call does not seem shorter for a
// lid closed meanwhile.
#pragma once

#include <time.h>

namespace platform {

// Now by that clock: CLOCK_BOOTTIME on Linux, else CLOCK_MONOTONIC, which
// counts a suspend or not as the system chooses.
timespec SteadyClockNow();

}  // namespace platform
