// Paging through a tariff's call lengths: the overview prices two
// neighbouring lengths, the second one wrapping to the first.
#pragma once

#include <cstdint>

#include "tariff/tables.h"

namespace tariff {

// The next index into the tariff's call lengths, wrapping after the last.
// Any value from the last on wraps, so a page is always a valid index.
constexpr int16_t NextCostPage(const Tariff& tariff, int16_t value) {
  return value < tariff.LastCostPage() ? static_cast<int16_t>(value + 1) : int16_t{0};
}

}  // namespace tariff
