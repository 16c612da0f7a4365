// Adding up the totals of a bill.
#include "bill/bill_totals.h"

namespace bill {

// Keeps a bill's sums per zone and the earliest and latest start day, grown by one call or by
// another part's totals; the sum over all zones is computed when asked for, not stored.
void BillTotals::Add(tariff::TariffZone zone, int32_t units, const dates::CalendarDay& day) {
  ++zones[zone].calls;
  zones[zone].units += units;
  if (!first_day || day < *first_day) first_day = day;
  if (!last_day || day > *last_day) last_day = day;
}

void BillTotals::Add(const BillTotals& later) {
  for (const tariff::TariffZone zone : tariff::kZones) {
    zones[zone].calls += later.zones[zone].calls;
    zones[zone].units += later.zones[zone].units;
  }
  refused += later.refused;
  for (size_t i = 0; i < special_rate_days.size(); ++i) {
    special_rate_days[i] = special_rate_days[i] || later.special_rate_days[i];
  }
  check.Add(later.check);
  // Compared rather than taken over, as calls need not come by date; a part without priced calls
  // changes neither day.
  if (later.first_day && (!first_day || *later.first_day < *first_day)) first_day = later.first_day;
  if (later.last_day && (!last_day || *later.last_day > *last_day)) last_day = later.last_day;
}

CallCount BillTotals::All() const {
  CallCount all;
  for (const CallCount& zone : zones) {
    all.calls += zone.calls;
    all.units += zone.units;
  }
  return all;
}

}  // namespace bill
