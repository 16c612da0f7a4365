// The kind of day a date is charged by: the day of the week, and the
// nationwide holidays and the days between the years that make a weekday a
// weekend day.
#include "tariff/calendar.h"

#include <gtest/gtest.h>

#include <optional>

namespace tariff {
namespace {

TEST(KindOfDay, WorkdaysAreMondayToFridayExceptHolidays) {
  const struct {
    dates::CalendarDay date;
    DayKind kind;
    std::optional<Holiday> holiday;
  } cases[] = {
      {{1996, 2, 4}, DayKind::Weekend, std::nullopt},  // Sunday
      {{1996, 2, 5}, DayKind::Workday, std::nullopt},
      {{1996, 2, 9}, DayKind::Workday, std::nullopt},  // Friday
      {{1996, 2, 10}, DayKind::Weekend, std::nullopt},
      {{}, DayKind::Weekend, std::nullopt},  // a date that could not be read: Sunday
      {{1996, 12, 25}, DayKind::Weekend, Holiday::ErsterWeihnachtstag},  // a Wednesday
      {{1996, 12, 26}, DayKind::Weekend, Holiday::ZweiterWeihnachtstag},
      {{1996, 4, 5}, DayKind::Weekend, Holiday::Karfreitag},
      {{1996, 10, 3}, DayKind::Weekend, Holiday::TagDerDeutschenEinheit},
      // Between the years: the days the record gives at the holiday rate,
      // 24 and 31 December 1996, which it does not give, as workdays.
      {{1996, 12, 24}, DayKind::Workday, std::nullopt},
      {{1996, 12, 27}, DayKind::Weekend, Holiday::ZwischenDenJahren},
      {{1996, 12, 28}, DayKind::Weekend, std::nullopt},  // a Saturday
      {{1996, 12, 30}, DayKind::Weekend, Holiday::ZwischenDenJahren},
      {{1996, 12, 31}, DayKind::Workday, std::nullopt},
      {{1997, 12, 23}, DayKind::Workday, std::nullopt},
      {{1997, 12, 24}, DayKind::Weekend, Holiday::ZwischenDenJahren},
      {{1997, 12, 25}, DayKind::Weekend, Holiday::ErsterWeihnachtstag},
      {{1997, 12, 31}, DayKind::Weekend, Holiday::ZwischenDenJahren},
      {{1998, 1, 1}, DayKind::Weekend, Holiday::Neujahr},
      {{1998, 1, 2}, DayKind::Workday, std::nullopt},
      {{1995, 12, 27}, DayKind::Workday, std::nullopt},
      {{1996, 6, 6}, DayKind::Workday, std::nullopt},    // Fronleichnam
      {{1996, 11, 20}, DayKind::Workday, std::nullopt},  // Buß- und Bettag
      // A holiday on a Saturday is a weekend day by its day of the week.
      {{2000, 1, 1}, DayKind::Weekend, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.date.year << "-" << c.date.month << "-" << c.date.day);
    EXPECT_EQ(KindOfDay(kTariff1996, c.date), c.kind);
    EXPECT_EQ(WeekendHoliday(kTariff1996, c.date), c.holiday);
  }
}

TEST(KindOfDay, ATariffWithoutTheHolidayRuleChargesHolidaysAsWorkdays) {
  Tariff weekdays_only = kTariff1996;
  weekdays_only.holidays_as_weekend = false;
  const dates::CalendarDay christmas{1996, 12, 25};
  EXPECT_EQ(KindOfDay(weekdays_only, christmas), DayKind::Workday);
  EXPECT_EQ(WeekendHoliday(weekdays_only, christmas), std::nullopt);
  // The days between the years are its own, not the calendar's.
  EXPECT_EQ(WeekendHoliday(weekdays_only, {1996, 12, 27}), Holiday::ZwischenDenJahren);
}

}  // namespace
}  // namespace tariff
