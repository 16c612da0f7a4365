// The holidays: fixed days of the month, and days counted from Easter.
#include "tariff/holidays.h"

#include <array>
#include <chrono>

namespace tariff {
namespace {

// Finds the nationwide holiday that falls on a calendar day, if there is one, and gives holidays
// their display names. NationwideHoliday tries the fixed dates first, then measures the distance
// to that year's Easter Sunday and looks it up in the offset table. ZwischenDenJahren has a name
// here, but neither lookup returns it.
constexpr uint16_t kFirstDayOfUnity = 1990;

// Days from Easter Sunday to the holidays that move with it.
struct EasterOffset {
  int days;
  Holiday holiday;
};
// With Easter on 7 April 1996, -2 is Karfreitag on 5 April and 50 is Pfingstmontag on 27 May.
constexpr std::array<EasterOffset, 4> kEasterOffsets = {{
    {-2, Holiday::Karfreitag},
    {1, Holiday::Ostermontag},
    {39, Holiday::ChristiHimmelfahrt},
    {50, Holiday::Pfingstmontag},
}};

std::chrono::sys_days DaysOf(const dates::CalendarDay& day) {
  return dates::EpochDays(day.year, day.month, day.day);
}

std::optional<Holiday> FixedHoliday(const dates::CalendarDay& day) {
  // Month and day form one key, so 3 October is 1003; keys stay distinct while the day is below
  // 100.
  switch (day.month * 100 + day.day) {
    case 101:
      return Holiday::Neujahr;
    case 501:
      return Holiday::TagDerArbeit;
    case 1003:
      if (day.year >= kFirstDayOfUnity) return Holiday::TagDerDeutschenEinheit;
      return std::nullopt;
    case 1225:
      return Holiday::ErsterWeihnachtstag;
    case 1226:
      return Holiday::ZweiterWeihnachtstag;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::string_view HolidayName(Holiday holiday) {
  switch (holiday) {
    case Holiday::Neujahr:
      return "Neujahr";
    case Holiday::Karfreitag:
      return "Karfreitag";
    case Holiday::Ostermontag:
      return "Ostermontag";
    case Holiday::TagDerArbeit:
      return "Tag der Arbeit";
    case Holiday::ChristiHimmelfahrt:
      return "Christi Himmelfahrt";
    case Holiday::Pfingstmontag:
      return "Pfingstmontag";
    case Holiday::TagDerDeutschenEinheit:
      return "Tag der Deutschen Einheit";
    case Holiday::ErsterWeihnachtstag:
      return "1. Weihnachtstag";
    case Holiday::ZweiterWeihnachtstag:
      return "2. Weihnachtstag";
    case Holiday::ZwischenDenJahren:
      return "Sondertarif zwischen den Jahren";
  }
  // Reached only by a value that matches none of the cases above.
  return "";
}

// The anonymous Gregorian algorithm (Meeus, "Astronomical Algorithms"):
// the epact from the golden number and the century corrections, then the
// Sunday after the paschal full moon.
dates::CalendarDay EasterSunday(uint16_t year) {
  const int y = year;
  const int a = y % 19;
  const int b = y / 100, c = y % 100;
  const int d = b / 4, e = b % 4;
  const int f = (b + 8) / 25;
  const int g = (b - f + 1) / 3;
  // Days from 21 March to the paschal full moon; 1996 gives 13, which is 3 April.
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4, k = c % 4;
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  // Becomes 1 in rare years and then takes a week off: 1981 gives 19 April instead of 26 April.
  const int m = (a + 11 * h + 22 * l) / 451;
  const int n = h + l - 7 * m + 114;
  // n packs month and day: for 1996, h = 13, l = 3 and m = 0 make 130, so the month is 4 and the
  // day 6 + 1 = 7.
  return {year, static_cast<uint16_t>(n / 31), static_cast<uint16_t>(n % 31 + 1)};
}

std::optional<Holiday> NationwideHoliday(const dates::CalendarDay& day) {
  if (const std::optional<Holiday> fixed = FixedHoliday(day)) return fixed;
  if (!dates::IsCalendarDay(day.year, day.month, day.day)) return std::nullopt;
  // Subtracting day counts rather than fields carries the distance across month ends; it is
  // negative before Easter, as in the table.
  const int from_easter = static_cast<int>((DaysOf(day) - DaysOf(EasterSunday(day.year))).count());
  for (const EasterOffset& offset : kEasterOffsets) {
    if (offset.days == from_easter) return offset.holiday;
  }
  return std::nullopt;
}

}  // namespace tariff
