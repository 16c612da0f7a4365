// Pricing calls of fixed length and metering running calls.
#include "tariff/charges.h"

#include <cassert>

namespace tariff {

// Charges calls by the unit, either for a fixed length at one interval or step by step while a
// call runs. StartMeter has to fill the UnitMeter first; AdvanceMeter then moves it on, and
// MeterRest reads it without changing it. ChargeOf turns a count of units into money through
// PriceOf.
int16_t UnitsForDuration(int16_t minutes, int16_t interval) {
  assert(interval > 0);
  assert(minutes >= 0 && minutes <= 45);
  const auto duration = static_cast<int16_t>(minutes * 120);
  auto units = static_cast<int16_t>(duration / interval);
  if (units * interval < duration) ++units;
  return units;
}

int64_t PriceOf(const Tariff& tariff, int64_t units) { return units * tariff.unit_price_pfennig; }

Charge ChargeOf(const Tariff& tariff, int32_t units) { return {units, PriceOf(tariff, units)}; }

void StartMeter(UnitMeter& meter, const Tariff& tariff, DayKind kind, TariffZone zone,
                TariffPeriod period) {
  meter.interval = tariff.Interval(kind, zone, period);
  meter.covered = 0;
  meter.units = 1;
}

void AdvanceMeter(UnitMeter& meter, const Tariff& tariff, DayKind kind, TariffZone zone,
                  int32_t elapsed, const PeriodSupplier& period_now) {
  assert(elapsed >= 0);
  const int64_t into_unit = 2 * int64_t{elapsed} - meter.covered;
  if (meter.interval > into_unit) return;
  ++meter.units;
  // The finished unit is added at its old length before the interval is replaced; the other order
  // would measure it at the new period's length.
  meter.covered += meter.interval;
  meter.interval = tariff.Interval(kind, zone, period_now());
}

int64_t MeterRest(const UnitMeter& meter, int32_t elapsed) {
  return meter.covered + meter.interval - 2 * int64_t{elapsed};
}

}  // namespace tariff
