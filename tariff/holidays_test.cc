// The holidays: Easter Sundays from the public record, the extremes of the
// computus included; every nationwide holiday of two years with its name;
// and the days that are holidays of single states or none at all.
#include "tariff/holidays.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace tariff {
namespace {

// Gives day, month and year without padding, so Easter 1996 reads 7.4.1996. Nothing is validated,
// because the cases below also pass it 30 February and an empty date.
std::string Text(const dates::CalendarDay& d) {
  return std::to_string(d.day) + "." + std::to_string(d.month) + "." + std::to_string(d.year);
}

TEST(EasterSunday, DaysOfThePublicRecord) {
  const dates::CalendarDay cases[] = {
      {1996, 4, 7},
      {1997, 3, 30},
      {2000, 4, 23},
      {2008, 3, 23},
      {2026, 4, 5},
      {1583, 4, 10},  // the first Easter of the Gregorian calendar
      // The earliest and the latest day the computus can give.
      {1818, 3, 22},
      {2285, 3, 22},
      {1943, 4, 25},
      {2038, 4, 25},
  };
  // Each case is input and expectation at once: only its year goes in, and the whole date must
  // come back, the year included.
  for (const dates::CalendarDay& easter : cases) {
    EXPECT_EQ(EasterSunday(easter.year), easter) << Text(easter);
  }
}

TEST(EasterSunday, IsASundayFrom22MarchTo25AprilInEveryFourDigitYear) {
  using namespace std::chrono;
  // uint16_t still holds 10000, so the increment after 9999 ends the loop instead of wrapping.
  for (uint16_t year = 1000; year <= 9999; ++year) {
    const dates::CalendarDay easter = EasterSunday(year);
    // Built from the returned year, not the loop's; a wrong year shows up in the range checks
    // below, which use the loop's.
    const year_month_day date{std::chrono::year{easter.year}, month{easter.month}, day{easter.day}};
    // Validity comes first because the weekday of an impossible date means nothing. ASSERT stops
    // at the first bad year instead of reporting thousands.
    ASSERT_TRUE(date.ok()) << Text(easter);
    ASSERT_EQ(weekday{sys_days{date}}, Sunday) << Text(easter);
    // The extra parentheses keep the commas of the braced date from splitting the macro's
    // arguments.
    ASSERT_GE(easter, (dates::CalendarDay{year, 3, 22})) << Text(easter);
    ASSERT_LE(easter, (dates::CalendarDay{year, 4, 25})) << Text(easter);
  }
}

// The movable days follow from Easter: Karfreitag 2 days before, Ostermontag 1 after, Christi
// Himmelfahrt 39 after, Pfingstmontag 50 after. With Easter on 7 April 1996 that gives 5 and 8
// April, 16 and 27 May.
TEST(NationwideHoliday, EveryHolidayOf1996And1997WithItsName) {
  const struct {
    dates::CalendarDay day;
    const char* name;
  } cases[] = {
      {{1996, 1, 1}, "Neujahr"},
      {{1996, 4, 5}, "Karfreitag"},
      {{1996, 4, 8}, "Ostermontag"},
      {{1996, 5, 1}, "Tag der Arbeit"},
      {{1996, 5, 16}, "Christi Himmelfahrt"},
      {{1996, 5, 27}, "Pfingstmontag"},
      {{1996, 10, 3}, "Tag der Deutschen Einheit"},
      {{1996, 12, 25}, "1. Weihnachtstag"},
      {{1996, 12, 26}, "2. Weihnachtstag"},
      {{1997, 1, 1}, "Neujahr"},
      {{1997, 3, 28}, "Karfreitag"},
      {{1997, 3, 31}, "Ostermontag"},
      {{1997, 5, 1}, "Tag der Arbeit"},
      {{1997, 5, 8}, "Christi Himmelfahrt"},
      {{1997, 5, 19}, "Pfingstmontag"},
      {{1997, 10, 3}, "Tag der Deutschen Einheit"},
      {{1997, 12, 25}, "1. Weihnachtstag"},
      {{1997, 12, 26}, "2. Weihnachtstag"},
      // Easter on 22 March and on 25 April: the holidays move with it.
      {{1818, 3, 20}, "Karfreitag"},
      {{1818, 4, 30}, "Christi Himmelfahrt"},
      {{2038, 6, 14}, "Pfingstmontag"},
      // Christi Himmelfahrt on 1 May.
      {{2008, 5, 1}, "Tag der Arbeit"},
      {{1990, 10, 3}, "Tag der Deutschen Einheit"},
  };
  for (const auto& c : cases) {
    const std::optional<Holiday> holiday = NationwideHoliday(c.day);
    // Must be an ASSERT, since the next line dereferences the optional, which is undefined when it
    // is empty.
    ASSERT_TRUE(holiday) << Text(c.day);
    EXPECT_EQ(HolidayName(*holiday), c.name) << Text(c.day);
  }
}

// Several cases sit right beside a holiday, to catch an offset wrong by one: 4 April 1996 precedes
// Karfreitag, and 26 May precedes Pfingstmontag. 3 October 1989 pairs with 1990 in the test above
// to fix the first year of that holiday.
TEST(NationwideHoliday, NotTheHolidaysOfSingleStatesNorTheEvesNorOtherDays) {
  const struct {
    dates::CalendarDay day;
    const char* what;
  } cases[] = {
      {{1996, 1, 6}, "Heilige Drei Könige"},
      {{1996, 4, 7}, "Ostersonntag"},
      {{1996, 5, 26}, "Pfingstsonntag"},
      {{1996, 6, 6}, "Fronleichnam"},
      {{1996, 8, 15}, "Mariä Himmelfahrt"},
      {{1996, 10, 31}, "Reformationstag"},
      {{1996, 11, 1}, "Allerheiligen"},
      {{1996, 11, 20}, "Buß- und Bettag"},
      {{1996, 12, 24}, "Heiligabend"},
      {{1996, 12, 31}, "Silvester"},
      {{1996, 2, 7}, "a plain Wednesday"},
      {{1996, 4, 4}, "Gründonnerstag"},
      {{1997, 4, 1}, "the day after Ostermontag 1997"},
      {{1989, 10, 3}, "3 October before the unity"},
      {{1996, 2, 30}, "no day of the calendar"},
      {{}, "a failed reading"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NationwideHoliday(c.day), std::nullopt) << Text(c.day) << " " << c.what;
  }
}

}  // namespace
}  // namespace tariff
