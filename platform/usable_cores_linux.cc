// The cores of the process's affinity mask (Linux).
#include <sched.h>

#include <algorithm>
#include <thread>

#include "platform/usable_cores.h"

namespace platform {

unsigned UsableCores() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  const unsigned cores = sched_getaffinity(0, sizeof(allowed), &allowed) == 0
                             ? static_cast<unsigned>(CPU_COUNT(&allowed))
                             : std::thread::hardware_concurrency();
  return std::max(cores, 1U);
}

}  // namespace platform
