// Stepping the stopwatch's meters.
#include "screens/stopwatch_meters.h"

#include "tariff/schedule.h"

namespace screens {

// The call keeps a reference to `tariff`, not a copy, so the tariff must outlive it.
StopwatchCall StartStopwatchCall(const tariff::Tariff& tariff, tariff::DayKind kind,
                                 tariff::TariffPeriod period, const dates::ClockReading& start,
                                 int64_t steady_ms) {
  StopwatchCall call{tariff, kind, StartCallTimer(start, steady_ms), {}};
  for (const tariff::TariffZone zone : tariff::kZones) {
    tariff::StartMeter(call.meters[zone], tariff, kind, zone, period);
  }
  return call;
}

void StepMeters(StopwatchCall& call, int32_t seconds, dates::ClockTime now) {
  // `call.kind` stays fixed, so a unit begun after midnight still follows the opening day's
  // schedule.
  const tariff::PeriodSupplier period_now = [&call, now] {
    return tariff::PeriodAt(call.tariff, call.kind, now);
  };
  for (const tariff::TariffZone zone : tariff::kZones) {
    // One step begins at most one new unit per zone: held up from 5 s to 999 s, Fern goes from one
    // unit to two and its rest stays negative.
    tariff::AdvanceMeter(call.meters[zone], call.tariff, call.kind, zone, seconds, period_now);
  }
}

}  // namespace screens
