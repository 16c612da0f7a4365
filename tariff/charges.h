// Charges: a call of fixed length priced at one period's unit interval, and
// the unit meter that charges a running call. A unit is charged when it
// begins, so a call costs one unit from its first moment. Times are in
// half-seconds where they meet UnitIntervals; elapsed call time arrives in
// whole seconds and is doubled.
#pragma once

#include <cstdint>

#include "tariff/clock.h"
#include "tariff/schedule.h"
#include "tariff/tables.h"

namespace tariff {

inline constexpr double RestWarningSeconds = 10.0;

// minutes * 120 half-seconds divided by the interval, rounded up.
// REQUIRES: interval > 0, 0 <= minutes <= 45 (the lengths of CostMinutes).
int16_t UnitsForDuration(int16_t minutes, int16_t interval);

// units * 12 Pfennig in DM, unrounded.
double CostInDM(int16_t units);

// The running meter of one zone. The running unit covers the call time from
// covered up to covered + interval (half-seconds); units counts it too.
struct UnitMeter {
  int16_t interval = 0;
  int32_t covered = 0;
  int16_t units = 0;
  bool operator==(const UnitMeter&) const = default;
};

// One unit at the interval of the period the call starts in.
void StartMeter(UnitMeter& meter, TariffZone zone, TariffPeriod period);

// Begins at most one new unit when elapsed (whole seconds) has reached the
// end of the running one; the new unit takes the interval of the period in
// force now (PeriodInForce).
void AdvanceMeter(UnitMeter& meter, TariffZone zone, int32_t elapsed, const Schedule& schedule,
                  Clock& clock);

// The running unit's length in seconds.
double MeterIntervalSeconds(const UnitMeter& meter);
// Seconds until the running unit runs out; zero or less when the meter lags.
double MeterRest(const UnitMeter& meter, int32_t elapsed);

}  // namespace tariff
