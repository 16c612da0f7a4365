// The running call of the stopwatch: its call timer and one unit meter per
// zone, stepped to the call time each second. Each new unit takes the
// period in force at the second it begins, by the schedule of the kind of
// day the call was opened with.
#pragma once

#include <cstdint>

#include "dates/clock.h"
#include "dates/clock_time.h"
#include "screens/running_time.h"
#include "tariff/charges.h"
#include "tariff/tables.h"

namespace screens {

struct StopwatchCall {
  const tariff::Tariff& tariff;
  tariff::DayKind kind;
  CallTimer timer;
  tariff::PerZone<tariff::UnitMeter> meters{};
};

// A call that starts at `start` of the wall clock (read right before the
// steady clock gave `steady_ms`) in `period`, each zone's first unit begun.
StopwatchCall StartStopwatchCall(const tariff::Tariff& tariff, tariff::DayKind kind,
                                 tariff::TariffPeriod period, const dates::ClockReading& start,
                                 int64_t steady_ms);

// Steps every meter to `seconds` of call time; a unit that begins now is
// charged by the period in force at `now` of the wall clock.
void StepMeters(StopwatchCall& call, int32_t seconds, dates::ClockTime now);

}  // namespace screens
