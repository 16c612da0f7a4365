// The choices the keys make: the kind of day that selects the schedule, and
// the page of call lengths the overview prices. The driver owns them; the
// overview reads them.
#pragma once

#include <cstdint>

namespace tariff {

struct Choices {
  bool IsWorkday = false;
  int16_t CostPage = 0;  // index into CostMinutes of the first cost table
};

// value + 1 while value < last, otherwise first (no test against first).
constexpr int16_t NextCostPage(int16_t value, int16_t first, int16_t last) {
  return value < last ? static_cast<int16_t>(value + 1) : first;
}

}  // namespace tariff
