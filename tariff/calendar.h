// The calendar: a local date, and the kind of day the tariff charges it by.
// Pure; reading today's date is the clock's (clock.h).
#pragma once

#include <cstdint>

#include "tariff/tables.h"

namespace tariff {

struct Date {
  uint16_t year = 0, month = 0, day = 0;
  uint16_t day_of_week = 0;  // 0 Sunday .. 6 Saturday
  bool operator==(const Date&) const = default;
};

// The schedule `date` is charged by: the workday schedule from Monday to
// Friday, the weekend schedule on Saturday and Sunday.
DayKind KindOfDay(const Tariff& tariff, const Date& date);

}  // namespace tariff
