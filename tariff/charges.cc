// Pricing calls of fixed length and metering running calls.
#include "tariff/charges.h"

#include <cassert>

namespace tariff {

int16_t UnitsForDuration(int16_t minutes, int16_t interval) {
  assert(interval > 0);
  const auto duration = static_cast<int16_t>(minutes * 120);
  auto units = static_cast<int16_t>(duration / interval);
  if (units * interval < duration) ++units;
  return units;
}

double CostInDM(int16_t units) {
  const int32_t pfennig = int32_t{units} * UnitPricePfennig;
  return static_cast<double>(pfennig) / 100.0;
}

void StartMeter(UnitMeter& meter, TariffZone zone, TariffPeriod period) {
  meter.interval = UnitIntervals[static_cast<size_t>(zone)][static_cast<size_t>(period)];
  meter.covered = 0;
  meter.units = 1;
}

void AdvanceMeter(UnitMeter& meter, TariffZone zone, int32_t elapsed, const Schedule& schedule,
                  Clock& clock) {
  const int32_t into_unit = 2 * elapsed - meter.covered;
  if (meter.interval > into_unit) return;
  ++meter.units;
  meter.covered += meter.interval;
  const TariffPeriod now = PeriodInForce(schedule, clock);
  meter.interval = UnitIntervals[static_cast<size_t>(zone)][static_cast<size_t>(now)];
}

double MeterIntervalSeconds(const UnitMeter& meter) { return meter.interval / 2.0; }

double MeterRest(const UnitMeter& meter, int32_t elapsed) {
  const int32_t end = meter.covered + meter.interval;
  return static_cast<double>(end) / 2.0 - static_cast<double>(elapsed);
}

}  // namespace tariff
