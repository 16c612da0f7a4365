// The threads a bill is priced on, as many as the cores it may use.
#include "bill/bill_threads.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

namespace bill {

BillPieces DefaultBillPieces() {
  // The cores this process may run on, which may be fewer than the
  // machine's (taskset, a container's share).
#ifdef TAKTUHR_HAVE_SCHED_GETAFFINITY
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  const unsigned cores = sched_getaffinity(0, sizeof(allowed), &allowed) == 0
                             ? static_cast<unsigned>(CPU_COUNT(&allowed))
                             : std::thread::hardware_concurrency();
#else
  // Where a process cannot ask for its own share: the cores online.
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  const unsigned cores =
      online > 0 ? static_cast<unsigned>(online) : std::thread::hardware_concurrency();
#endif
  return BillPieces{cores > 1 ? std::min(cores, 4U) : 0U};
}

}  // namespace bill
