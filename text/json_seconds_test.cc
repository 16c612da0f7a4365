// Seconds in JSON: whole half-seconds written as their decimal text.
#include "text/json_seconds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "text/number_text.h"

namespace text {
namespace {

TEST(HalfSecondsJson, TheSecondsWithTheirHalf) {
  const struct {
    int64_t half_seconds;
    std::string_view text;
  } cases[] = {
      {23, "11.5"}, {480, "240.0"}, {180, "90.0"}, {1, "0.5"}, {0, "0.0"}, {-3, "-1.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonText(HalfSecondsJson(c.half_seconds)), c.text);
  // Every interval a tariff can hold reads as the seconds text of the
  // printed answers.
  for (int64_t half = 0; half <= INT16_MAX; ++half) {
    ASSERT_EQ(JsonText(HalfSecondsJson(half)), HalfSecondsText(half, 0)) << half;
  }
}

}  // namespace
}  // namespace text
