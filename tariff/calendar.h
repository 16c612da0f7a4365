// The calendar of the tariff: the kind of day it charges a local date by.
// Pure; reading today's date is the clock's (dates/clock.h).
#pragma once

#include <optional>

#include "dates/calendar_day.h"
#include "tariff/holidays.h"
#include "tariff/tables.h"

namespace tariff {

// The holiday that `tariff` charges `date` by the weekend schedule for: a
// nationwide holiday, when the tariff charges those as weekend days, or
// else a day between the years that it charges as a holiday
// (Holiday::ZwischenDenJahren). None for any other day, a Saturday or
// Sunday that is a holiday included (`date` is a weekend day already).
std::optional<Holiday> WeekendHoliday(const Tariff& tariff, const dates::CalendarDay& date);

// The schedule `date` is charged by: the workday schedule from Monday to
// Friday, the weekend schedule on Saturday, Sunday and WeekendHoliday.
// Every part of the program that needs the kind of a day asks here.
DayKind KindOfDay(const Tariff& tariff, const dates::CalendarDay& date);

}  // namespace tariff
