// The plain text helpers: blanks, and the case of ASCII letters only, so
// that a Latin-1 or UTF-8 byte never matches a letter it is not.
#include "base/text.h"

#include <gtest/gtest.h>

#include <string_view>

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

// The digits and letters of ASCII alone: their neighbours and the letters
// of Latin-1 and UTF-8 are neither, whatever the locale.
TEST(IsDigitAndIsAsciiLetter, TheAsciiRangesAlone) {
  const struct {
    char c;
    bool digit, letter;
  } cases[] = {
      {'0', true, false},  {'9', true, false},  {'/', false, false}, {':', false, false},
      {'a', false, true},  {'z', false, true},  {'A', false, true},  {'Z', false, true},
      {'@', false, false}, {'[', false, false}, {'`', false, false}, {'{', false, false},
      {'\xc4', false, false},  // Latin-1 Ä
      {'\xe4', false, false},  // Latin-1 ä, a letter to isalpha in a Latin-1 locale
      {'\xb2', false, false},  // Latin-1 superscript two
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsDigit(c.c), c.digit) << c.c;
    EXPECT_EQ(IsAsciiLetter(c.c), c.letter) << c.c;
  }
}

// ASCII up to DEL; the first byte above it, of UTF-8 or of Latin-1,
// anywhere in the text makes it need converting.
TEST(IsAscii, UpToDelAndNoFurther) {
  const struct {
    std::string_view text;
    bool ascii;
  } cases[] = {
      {"", true},
      {"Zeile 3: \x7f", true},
      {"K\xc3\xb6ln", false},  // UTF-8
      {"K\xf6ln", false},       // Latin-1
      {"Fern\x80", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsAscii(c.text), c.ascii) << c.text;
}

}  // namespace
}  // namespace base
