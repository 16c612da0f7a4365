// Charges: a call of fixed length priced at one period's unit interval, and
// the unit meter that charges a running call. A unit is charged when it
// begins, so a call costs one unit from its first moment. Times are in
// half-seconds where they meet the unit intervals; elapsed call time arrives
// in whole seconds and is doubled. Nothing here reads a clock: the meter is
// told the elapsed time and asks the caller for the period in force.
#pragma once

#include <cstdint>
#include <functional>

#include "tariff/tables.h"

namespace tariff {

inline constexpr int kRestWarningSeconds = 10;

// What a number of units costs. Money is counted in whole Pfennig; it turns
// into DM text only where it is written.
struct Charge {
  int32_t units = 0;
  int64_t pfennig = 0;  // PriceOf units
  bool operator==(const Charge&) const = default;
};

// minutes * 120 half-seconds divided by the interval, rounded up.
// REQUIRES: interval > 0, 0 <= minutes <= 45 (the lengths a tariff prices).
int16_t UnitsForDuration(int16_t minutes, int16_t interval);

// units at the tariff's unit price, in Pfennig: the one place a count of
// units becomes money. 64 bits hold the total of any bill.
int64_t PriceOf(const Tariff& tariff, int64_t units);
// The Charge of `units`.
Charge ChargeOf(const Tariff& tariff, int32_t units);

// The running meter of one zone. The running unit covers the call time from
// covered up to covered + interval (half-seconds); units counts it too. Wide
// enough for a call of decades: 32 bits of units never wrap in a call that
// the 32-bit elapsed seconds can express.
struct UnitMeter {
  int16_t interval = 0;
  int64_t covered = 0;
  int32_t units = 0;
  bool operator==(const UnitMeter&) const = default;
};

// The period in force at the moment it is called. The meter calls it only
// when a new unit begins, so a supplier that reads the clock reads it then.
using PeriodSupplier = std::function<TariffPeriod()>;

// One unit at the interval of the period the call starts in, on a day of
// `kind`.
void StartMeter(UnitMeter& meter, const Tariff& tariff, DayKind kind, TariffZone zone,
                TariffPeriod period);

// Begins at most one new unit when elapsed (whole seconds since the start of
// the call) has reached the end of the running one; the new unit takes the
// interval of the period period_now names. A meter that has fallen behind
// catches up by one unit per call. REQUIRES: elapsed >= 0.
void AdvanceMeter(UnitMeter& meter, const Tariff& tariff, DayKind kind, TariffZone zone,
                  int32_t elapsed, const PeriodSupplier& period_now);

// Half-seconds until the running unit runs out; zero or less when the meter
// lags.
int64_t MeterRest(const UnitMeter& meter, int32_t elapsed);
// Whether a rest (half-seconds) is short enough to warn of the next unit:
// below kRestWarningSeconds, so 10.0 s is not and 9.5 s is.
constexpr bool IsRestWarning(int64_t rest) { return rest < 2 * int64_t{kRestWarningSeconds}; }

}  // namespace tariff
