// Money in JSON: the text of the number is the amount's decimal text, two
// decimals at most, for every amount a bill can reach.
#include "text/json_money.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "text/number_text.h"

namespace text {
namespace {

// What the JSON number of `pfennig` must read: the DM text without the
// zeros at its end, and ".0" where no decimal is left.
std::string ExpectedText(int64_t pfennig) {
  std::string text = DmText(pfennig, '.');
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.push_back('0');
  return text;
}

// What a row written piece by piece holds for `pfennig`.
std::string Appended(int64_t pfennig) {
  std::string out = "\"dm\":";
  AppendDmJson(out, pfennig);
  return out.substr(5);
}

TEST(DmJson, WritesTheAmountsOwnDecimals) {
  EXPECT_EQ(JsonText(DmJson(192)), "1.92");
  EXPECT_EQ(JsonText(DmJson(120)), "1.2");
  EXPECT_EQ(JsonText(DmJson(0)), "0.0");
  EXPECT_EQ(JsonText(DmJson(2820)), "28.2");
  EXPECT_EQ(JsonText(ChargeJson(12, 144)), R"({"einheiten":12,"dm":1.44})");
  // Every amount up to ten thousand DM either way, then amounts of any
  // bill; appended as text, each reads as the library writes it.
  for (int64_t pfennig = -1'000'000; pfennig <= 1'000'000; ++pfennig) {
    if (pfennig >= 0) {
      ASSERT_EQ(JsonText(DmJson(pfennig)), ExpectedText(pfennig)) << pfennig;
    }
    ASSERT_EQ(Appended(pfennig), JsonText(DmJson(pfennig))) << pfennig;
  }
  std::mt19937_64 random(1996);
  std::uniform_int_distribution<int64_t> amounts(0, 999'999'999'999'999);
  for (int i = 0; i < 100'000; ++i) {
    const int64_t pfennig = amounts(random);
    ASSERT_EQ(JsonText(DmJson(pfennig)), ExpectedText(pfennig)) << pfennig;
    ASSERT_EQ(Appended(pfennig), ExpectedText(pfennig)) << pfennig;
    ASSERT_EQ(Appended(-pfennig), JsonText(DmJson(-pfennig))) << -pfennig;
  }
  // Beyond 15 digits a double no longer holds every amount: the library's
  // text, whatever it is.
  const int64_t far[] = {999'999'999'999'999, 1'000'000'000'000'000, -1'000'000'000'000'000,
                         std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()};
  for (const int64_t pfennig : far) {
    EXPECT_EQ(Appended(pfennig), JsonText(DmJson(pfennig))) << pfennig;
  }
}

}  // namespace
}  // namespace text
