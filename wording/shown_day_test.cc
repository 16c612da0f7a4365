// The day schedule an answer shows: the calendar's with the holiday that
// decided it, or the user's choice.
#include "wording/shown_day.h"

#include <gtest/gtest.h>

#include <optional>

namespace wording {
namespace {

constexpr const tariff::Tariff& kTariff = tariff::kTariff1996;

TEST(DayToShow, TheCalendarDecidesUnlessTheUserChose) {
  const dates::CalendarDay christmas{1996, 12, 25};
  const dates::CalendarDay eve{1996, 12, 24};
  EXPECT_EQ(DayToShow(kTariff, christmas, std::nullopt),
            (ShownDay{tariff::DayKind::Weekend, tariff::Holiday::ErsterWeihnachtstag}));
  EXPECT_EQ(DayToShow(kTariff, eve, std::nullopt), (ShownDay{tariff::DayKind::Workday, std::nullopt}));
  // A schedule the user chose follows from no holiday, even the one the
  // holiday would have given.
  EXPECT_EQ(DayToShow(kTariff, christmas, tariff::DayKind::Workday),
            (ShownDay{tariff::DayKind::Workday, std::nullopt}));
  EXPECT_EQ(DayToShow(kTariff, christmas, tariff::DayKind::Weekend),
            (ShownDay{tariff::DayKind::Weekend, std::nullopt}));
}

TEST(DayText, NamesTheHolidayBeforeTheSchedule) {
  EXPECT_EQ(DayText({tariff::DayKind::Workday, std::nullopt}), "Werktagstarif");
  EXPECT_EQ(DayText({tariff::DayKind::Weekend, std::nullopt}), "Wochenendtarif");
  EXPECT_EQ(DayText({tariff::DayKind::Weekend, tariff::Holiday::ErsterWeihnachtstag}),
            "Feiertag (1. Weihnachtstag): Wochenendtarif");
  EXPECT_EQ(DayText({tariff::DayKind::Weekend, tariff::Holiday::TagDerDeutschenEinheit}),
            "Feiertag (Tag der Deutschen Einheit): Wochenendtarif");
}

}  // namespace
}  // namespace wording
