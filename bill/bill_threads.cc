// The threads a bill is priced on, as many as the cores it may use.
#include "bill/bill_threads.h"

#include <algorithm>

#include "platform/usable_cores.h"

namespace bill {

BillPieces DefaultBillPieces() {
  const unsigned cores = platform::UsableCores();
  return BillPieces{cores > 1 ? std::min(cores, 4U) : 0U};
}

}  // namespace bill
