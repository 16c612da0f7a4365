// The calendar: a local date, and the kind of day the tariff charges it by.
// Pure; reading today's date is the clock's (clock.h).
#pragma once

#include <cstdint>
#include <optional>

#include "tariff/calendar_day.h"
#include "tariff/holidays.h"
#include "tariff/tables.h"

namespace tariff {

struct Date {
  uint16_t year = 0, month = 0, day = 0;
  uint16_t day_of_week = 0;  // 0 Sunday .. 6 Saturday
  bool operator==(const Date&) const = default;

  constexpr CalendarDay Day() const { return {year, month, day}; }
};

// The holiday that `tariff` charges `date` by the weekend schedule for: a
// nationwide holiday, when the tariff charges those as weekend days, or
// else a day between the years that it charges as a holiday
// (Holiday::ZwischenDenJahren). None for any other day, a Saturday or
// Sunday that is a holiday included (`date` is a weekend day already).
std::optional<Holiday> WeekendHoliday(const Tariff& tariff, const Date& date);

// The schedule `date` is charged by: the workday schedule from Monday to
// Friday, the weekend schedule on Saturday, Sunday and WeekendHoliday.
// Every part of the program that needs the kind of a day asks here.
DayKind KindOfDay(const Tariff& tariff, const Date& date);

}  // namespace tariff
