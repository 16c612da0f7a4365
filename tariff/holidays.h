// The nationwide public holidays of Germany, as the tariff of 1996 knew
// them: the days that every state keeps. Holidays of single states
// (Heilige Drei Könige, Fronleichnam, Mariä Himmelfahrt, Reformationstag,
// Allerheiligen, Buß- und Bettag) are not among them, nor are 24 and 31
// December. Pure: a date in, a holiday or none out.
//
// Easter follows the Gregorian computus for every year, years before the
// calendar's introduction in 1582 included (proleptic), so any four-digit
// year of --at has an answer. The list is the one of the tariff's years:
// Tag der Deutschen Einheit is kept from 1990 on, when it was first held;
// older nationwide holidays that the list no longer has (17 June until
// 1990, Buß- und Bettag until 1994) are not known.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "dates/calendar_day.h"

namespace tariff {

// In the order in which they fall in most years.
enum class Holiday : uint8_t {
  Neujahr,
  Karfreitag,
  Ostermontag,
  TagDerArbeit,
  ChristiHimmelfahrt,
  Pfingstmontag,
  TagDerDeutschenEinheit,
  ErsterWeihnachtstag,
  ZweiterWeihnachtstag,
  // No holiday of the calendar: a day between the years that a tariff
  // charges as one (Tariff::holiday_rate_days); NationwideHoliday never
  // gives it.
  ZwischenDenJahren,
};

// The German name, as a calendar prints it: "1. Weihnachtstag". Plain
// ASCII, and so code page 437 as well.
std::string_view HolidayName(Holiday holiday);

// Easter Sunday of `year` by the Gregorian computus.
dates::CalendarDay EasterSunday(uint16_t year);

// The nationwide holiday on `day`, if it is one. When Christi Himmelfahrt
// falls on 1 May (as in 2008), the day is named Tag der Arbeit. A day that
// is no date of the calendar (month 0, a failed reading) is none.
std::optional<Holiday> NationwideHoliday(const dates::CalendarDay& day);

}  // namespace tariff
