// Tests of the number texts: integer, fixed-point and money, their widths,
// rounding and the cap of a label.
#include "console/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace console {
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

struct DecimalCase {
  double value;
  int16_t width;
  int16_t decimals;
  std::string_view text;
};

TEST(FormatDecimal, RoundsHalfAwayFromZeroOnTheDecimalDigits) {
  const DecimalCase cases[] = {
      {0.125, 0, 2, "0.13"},
      {2.25, 0, 1, "2.3"},  // not to the even digit
      {0.25, 0, 1, "0.3"},
      {0.004, 0, 2, "0.00"},
      {0.005, 0, 2, "0.01"},
      {36 / 100.0, 0, 2, "0.36"},
      {1.005, 0, 2, "1.01"},  // held as 1.00499999..., shown as its decimal
      {235 * 12 / 100.0, 8, 2, "   28.20"},
      {0.6, 8, 2, "    0.60"},
      {21.5, 8, 1, "    21.5"},
      {240, 8, 1, "   240.0"},
      {11.5, 5, 1, " 11.5"},
      {0.12, 7, 2, "   0.12"},
      {0.95, 0, 1, "1.0"},
      {9.96, 0, 1, "10.0"},
      {99.999, 5, 2, "100.00"},  // longer than the width, kept whole
      {0, 5, 1, "  0.0"},
      {0.4, 0, 0, "0"},
      {0.5, 0, 0, "1"},
      {3, 0, 0, "3"},
      {3, 0, -1, "3"},  // no decimals below zero
      {1e15, 0, 0, "1000000000000000"},
      {123456.789, 5, 1, "123456.8"},
      {1e-9, 0, 2, "0.00"},
      {-1.25, 0, 1, "-1.3"},
      {-2.5, 6, 0, "    -3"},
      {-0.6, 6, 2, " -0.60"},
      {-0.004, 0, 2, "0.00"},  // no sign on a value shown as zero
      {-0.0, 4, 1, " 0.0"},
  };
  for (const DecimalCase& c : cases) {
    EXPECT_EQ(FormatDecimal(c.value, c.width, c.decimals), c.text)
        << c.value << " width " << c.width << " decimals " << c.decimals;
  }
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

}  // namespace
}  // namespace console
