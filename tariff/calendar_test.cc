// The kind of day a date is charged by.
#include "tariff/calendar.h"

#include <gtest/gtest.h>

namespace tariff {
namespace {

TEST(KindOfDay, WorkdaysAreMondayToFriday) {
  const struct {
    Date date;
    DayKind kind;
  } cases[] = {
      {{1996, 2, 4, 0}, DayKind::Weekend},  // Sunday
      {{1996, 2, 5, 1}, DayKind::Workday},
      {{1996, 2, 9, 5}, DayKind::Workday},  // Friday
      {{1996, 2, 10, 6}, DayKind::Weekend},
      {{}, DayKind::Weekend},  // a date that could not be read: Sunday
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KindOfDay(kTariff1996, c.date), c.kind) << c.date.year << "-" << c.date.month << "-"
                                                       << c.date.day;
  }
}

}  // namespace
}  // namespace tariff
