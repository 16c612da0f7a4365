// JSON strings written piece by piece: the same bytes as the library's.
#include "text/json_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

namespace text {
namespace {

std::string Written(std::string_view utf8) {
  std::string out = "x:";
  AppendJsonString(out, utf8);
  EXPECT_EQ(out.substr(0, 2), "x:") << "what was there before stays";
  return out.substr(2);
}

TEST(AppendJsonString, EscapesAsTheLibraryDoes) {
  const struct {
    std::string_view utf8, json;
  } cases[] = {
      {"", R"("")"},
      {"Region 50", R"("Region 50")"},
      {"\"ja\" \\ nein", R"("\"ja\" \\ nein")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {std::string_view("\x00\x01\x1b\x1f", 4), R"("\u0000\u0001\u001b\u001f")"},
      {"\x7f/", "\"\x7f/\""},                                      // DEL and the slash as they are
      {"Gr\xc3\xbc\xc3\x9f" "e", "\"Gr\xc3\xbc\xc3\x9f" "e\""},   // Grüße
      {"\xe2\x80\xae" "abc", "\"\xe2\x80\xae" "abc\""},           // a bidi control stays
      {"\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},               // beyond the first plane
      {"a\xc3", "\"a\xef\xbf\xbd\""},                             // cut short: U+FFFD
      {"\xe4\xf6", "\"\xef\xbf\xbd\xef\xbf\xbd\""},               // Latin-1 bytes
      {"\xed\xa0\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},  // a surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(Written(c.utf8), c.json) << c.utf8;
}

TEST(AppendJsonString, EveryShortTextAsTheLibraryWritesIt) {
  const auto library = [](const std::string& utf8) { return JsonText(Json(utf8)); };
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      const std::string utf8 = {static_cast<char>(a), static_cast<char>(b)};
      ASSERT_EQ(Written(utf8), library(utf8)) << a << " " << b;
      ASSERT_EQ(Written(utf8.substr(0, 1)), library(utf8.substr(0, 1))) << a;
    }
  }
  // Longer texts of the bytes where the escapes and the UTF-8 forms change.
  constexpr unsigned char kBytes[] = {0x00, 0x1f, ' ', '"', '\\', 'a', 0x7f, 0x80, 0x8f, 0x90, 0x9f,
                                      0xa0, 0xbf, 0xc0, 0xc2, 0xdf, 0xe0, 0xed, 0xef, 0xf0, 0xf4, 0xf5, 0xff};
  std::mt19937 random(27);
  std::uniform_int_distribution<size_t> pick(0, sizeof kBytes - 1), length(1, 12);
  for (int i = 0; i < 200'000; ++i) {
    std::string utf8(length(random), ' ');
    for (char& c : utf8) c = static_cast<char>(kBytes[pick(random)]);
    ASSERT_EQ(Written(utf8), library(utf8)) << testing::PrintToString(utf8);
  }
}

}  // namespace
}  // namespace text
