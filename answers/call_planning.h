// Planning a call for --call: the tariff's planner runs the stopwatch's
// meter over the call's true length from its start, and the result is put
// in the terms of the report, with the local date and time of the start,
// the end and each change of the tariff period.
#pragma once

#include <cstdint>
#include <ctime>

#include "answers/call_report.h"
#include "tariff/tables.h"

namespace answers {

// The report of a call of `minutes` from `start`, charged by the schedule
// of `kind` throughout. REQUIRES: minutes >= 1.
CallReport ReportPlannedCall(const tariff::Tariff& tariff, std::time_t start, int32_t minutes,
                             tariff::DayKind kind);

}  // namespace answers
