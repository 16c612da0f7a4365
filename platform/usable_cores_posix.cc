// The cores online, where a process cannot ask for its own share.
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "platform/usable_cores.h"

namespace platform {

unsigned UsableCores() {
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  const unsigned cores =
      online > 0 ? static_cast<unsigned>(online) : std::thread::hardware_concurrency();
  return std::max(cores, 1U);
}

}  // namespace platform
