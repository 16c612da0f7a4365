// Tests of the day names: every name the table holds reads back as its
// day.
#include "dates/day_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace dates {
namespace {

TEST(DayNamesTest, EveryNameReadsBackAsItsDay) {
  for (int day = 0; day < 7; ++day) {
    SCOPED_TRACE(day);
    EXPECT_EQ(DayOfWeekNamed(DayAbbreviation(day)), day);
    EXPECT_EQ(DayOfWeekNamed(FullDayName(day)), day);
    EXPECT_EQ(DayOfWeekNamed(std::string(FullDayName(day)) + ","), day);
  }
  EXPECT_EQ(DayAbbreviation(0), "So");
  EXPECT_EQ(DayAbbreviation(1), "Mo");
  EXPECT_EQ(DayAbbreviation(6), "Sa");
  EXPECT_EQ(FullDayName(0), "Sonntag");
  EXPECT_EQ(FullDayName(6), "Samstag");
  EXPECT_EQ(DayOfWeekNamed("SONNABEND"), 6);
  EXPECT_EQ(DayOfWeekNamed("mo."), 1);
  for (const char* text : {"", ".", "Mon", "Montags", "M", "Sonn", "Mo.."}) {
    EXPECT_EQ(DayOfWeekNamed(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace dates
