// Paging through a tariff's call lengths: the overview prices two
// neighbouring lengths, the second one wrapping to the first.
#pragma once

#include <cstdint>

#include "tariff/tables.h"

namespace tariff {

// value + 1 while value < last, otherwise first (no test against first).
constexpr int16_t NextCostPage(int16_t value, int16_t first, int16_t last) {
  return value < last ? static_cast<int16_t>(value + 1) : first;
}

// The next index into the tariff's call lengths, wrapping after the last.
constexpr int16_t NextCostPage(const Tariff& tariff, int16_t value) {
  return NextCostPage(value, 0, tariff.LastCostPage());
}

}  // namespace tariff
