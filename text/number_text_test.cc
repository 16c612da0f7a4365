// Tests of the number texts: integer, seconds and money, their widths and
// the cap of a label.
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace text {
namespace {

struct NumberCase {
  int32_t value;
  int16_t width;
  std::string_view text;
};

TEST(FormatNumber, RightAlignsAndNeverCuts) {
  const NumberCase cases[] = {
      {1234, 3, "1234"},
      {-5, 3, " -5"},
      {7, 3, "  7"},
      {1, 2, " 1"},
      {45, 2, "45"},
      {0, 1, "0"},
      {0, 0, "0"},
      {-12, 6, "   -12"},
      {999, 3, "999"},
      {10000, 3, "10000"},
      {42, -4, "42"},
      {std::numeric_limits<int32_t>::min(), 0, "-2147483648"},
      {std::numeric_limits<int32_t>::max(), 12, "  2147483647"},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.width), c.text) << c.value << " width " << c.width;
  }
  // A label holds at most 255 characters; the front stays.
  EXPECT_EQ(FormatNumber(5, 300), std::string(255, ' '));
  EXPECT_EQ(FormatNumber(5, 255), std::string(254, ' ') + "5");
}

// Whole half-seconds and the lowest rest the stopwatch shows, exactly.
TEST(TenthsText, OneDecimalRightAligned) {
  const struct {
    int64_t tenths;
    int16_t width;
    std::string_view text;
  } cases[] = {
      {115, 5, " 11.5"},
      {2400, 8, "   240.0"},
      {215, 8, "    21.5"},
      {0, 5, "  0.0"},
      {5, 0, "0.5"},
      {-5, 5, " -0.5"},
      {-999, 5, "-99.9"},
      {-1000, 5, "-100.0"},  // longer than the width, kept whole
      {123456, 3, "12345.6"},
      {std::numeric_limits<int64_t>::min(), 0, "-922337203685477580.8"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TenthsText(c.tenths, c.width), c.text) << c.tenths << " width " << c.width;
  }
  EXPECT_EQ(HalfSecondsText(23, 5), " 11.5");
  EXPECT_EQ(HalfSecondsText(480, 8), "   240.0");
  EXPECT_EQ(HalfSecondsText(-1, 0), "-0.5");
}

TEST(ShortHalfSecondsText, TheDecimalOnlyForAHalf) {
  const struct {
    int64_t half_seconds;
    std::string_view text;
  } cases[] = {{480, "240"}, {43, "21.5"}, {1, "0.5"}, {0, "0"}, {2, "1"}, {-3, "-1.5"}, {-4, "-2"}};
  for (const auto& c : cases) EXPECT_EQ(ShortHalfSecondsText(c.half_seconds), c.text) << c.half_seconds;
}

TEST(DmText, TwoDecimalsOfPfennigWithEitherMark) {
  const struct {
    int64_t pfennig;
    char mark;
    int16_t width;
    std::string_view text;
  } cases[] = {
      {0, '.', 0, "0.00"},
      {5, '.', 0, "0.05"},
      {12, ',', 0, "0,12"},
      {100, '.', 0, "1.00"},
      {2820, '.', 8, "   28.20"},
      {-5, '.', 0, "-0.05"},
      {-192, ',', 6, " -1,92"},
      {123456789, '.', 4, "1234567.89"},  // wider than the width: kept whole
      {std::numeric_limits<int64_t>::max(), '.', 0, "92233720368547758.07"},
      {std::numeric_limits<int64_t>::min(), ',', 0, "-92233720368547758,08"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DmText(c.pfennig, c.mark, c.width), c.text) << c.pfennig;
  }
  // Written in place, the text ends at the end it is given and stays within
  // the longest.
  char buffer[kMaxDmTextLength + 1] = {};
  char* const end = buffer + kMaxDmTextLength;
  char* const begin = WriteDmText(end, std::numeric_limits<int64_t>::min(), '.');
  EXPECT_EQ(begin, buffer);
  EXPECT_EQ(std::string(begin, end), "-92233720368547758.08");
  EXPECT_EQ(*end, '\0');
}

// What WriteNumber writes is not cut at the length of a label.
TEST(IntegerText, KeepsALongTextWhole) {
  EXPECT_EQ(IntegerText(5, 300), std::string(299, ' ') + "5");
}

// The bill's rows append their figures to what the row holds already.
TEST(AppendInteger, TheDigitsAndSignOfAnyInt64AfterTheText) {
  const struct {
    int64_t value;
    std::string_view text;
  } cases[] = {
      {0, "0"},
      {7, "7"},
      {-7, "-7"},
      {10, "10"},
      {1000000, "1000000"},
      {std::numeric_limits<int64_t>::max(), "9223372036854775807"},
      {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
  };
  for (const auto& c : cases) {
    std::string row = "Zeile ";
    AppendInteger(row, c.value);
    EXPECT_EQ(row, "Zeile " + std::string(c.text));
  }
  std::string row = "DM ";
  AppendDm(row, -192, ',');
  EXPECT_EQ(row, "DM -1,92");
  // Written in place, the longest text fits the longest length.
  char buffer[kMaxIntegerTextLength];
  char* const end = buffer + sizeof buffer;
  EXPECT_EQ(WriteInteger(end, std::numeric_limits<int64_t>::min()), buffer);
}

}  // namespace
}  // namespace text
