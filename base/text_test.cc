// The plain text helpers: blanks, and the case of ASCII letters only, so
// that a Latin-1 or UTF-8 byte never matches a letter it is not.
#include "base/text.h"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(TrimBlanks, TakesSpacesAndTabsFromBothEnds) {
  EXPECT_EQ(TrimBlanks(" \tRegion 50 \t"), "Region 50");
  EXPECT_EQ(TrimBlanks(" \t "), "");
  EXPECT_EQ(TrimBlanks("\nFern"), "\nFern");  // a line end is no blank
}

TEST(SameIgnoringAsciiCase, FoldsAsciiLettersAlone) {
  const struct {
    std::string_view a, b;
    bool same;
  } cases[] = {
      {"Beginn", "bEGINN", true},
      {"UTF-8", "utf-8", true},
      {"Zone", "Zonen", false},
      {"@[`{", "`{@[", false},      // the neighbours of the letters are no letters
      {"\xc4", "\xe4", false},      // Latin-1 Ä and ä
      {"\xc3\x84", "\xc3\xa4", false},  // UTF-8 Ä and ä
      {"", "", true},
  };
  for (const auto& c : cases) EXPECT_EQ(SameIgnoringAsciiCase(c.a, c.b), c.same) << c.a << " " << c.b;
  EXPECT_EQ(AsciiLower('Q'), 'q');
  EXPECT_EQ(AsciiLower('\xd6'), '\xd6');
}

}  // namespace
}  // namespace base
