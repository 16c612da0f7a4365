// The choices the keys make: the kind of day that selects the schedule, and
// the page of call lengths the overview prices. The driver owns them for the
// whole run; the overview is shown them.
#pragma once

#include <cstdint>

#include "tariff/cost_page.h"
#include "tariff/tables.h"

namespace app {

struct Choices {
  tariff::DayKind day_kind = tariff::DayKind::Workday;
  int16_t cost_page = 0;  // index into the tariff's cost_minutes of the first cost table
};

// The page Space turns to: two lengths on, wrapping after the tariff's last.
constexpr int16_t PageAfterNext(const tariff::Tariff& tariff, int16_t page) {
  return tariff::NextCostPage(tariff, tariff::NextCostPage(tariff, page));
}

}  // namespace app
