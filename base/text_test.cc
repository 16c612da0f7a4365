// The plain text helpers: blanks, and the case of ASCII letters only, so
// that a Latin-1 or UTF-8 byte never matches a letter it is not.
#include "base/text.h"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(Trim, BlanksForFieldsAndWhiteSpaceForTheCommandLine) {
  const struct {
    std::string_view text, blanks_trimmed, space_trimmed;
  } cases[] = {
      {" \tRegion 50 \t", "Region 50", "Region 50"},
      {" \t ", "", ""},
      {"", "", ""},
      {"Fern", "Fern", "Fern"},
      {"\nFern", "\nFern", "Fern"},  // a line end is no blank
      {" 25\r\n", "25\r\n", "25"},
      {"\v\f 5 \f\v", "\v\f 5 \f\v", "5"},
      {"a \t\n b", "a \t\n b", "a \t\n b"},  // inside, everything stays
      {"\xa0" "5\xa0", "\xa0" "5\xa0", "\xa0" "5\xa0"},  // Latin-1's no-break space is no blank
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TrimBlanks(c.text), c.blanks_trimmed) << c.text;
    EXPECT_EQ(TrimSpace(c.text), c.space_trimmed) << c.text;
  }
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
