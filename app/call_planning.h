// Planning a call for --call: the unit meters of the stopwatch run over the
// call's true length, second by second from its start, each new unit taking
// the interval of the period in force at its moment by the wall clock. So a
// call planned for N minutes costs what the stopwatch shows after N minutes
// from the same start, across 18:00, midnight and the change of summer time.
#pragma once

#include <cstdint>
#include <ctime>

#include "app/call_report.h"

namespace app {

// REQUIRES: 1 <= minutes <= 1440.
CallReport PlanCall(std::time_t start, int32_t minutes, bool is_workday);

}  // namespace app
