// Tests of the padding: blanks on the side a column asks for, columns of
// UTF-8 counted by character, and a wide text kept whole.
#include "text/padding.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace text {
namespace {

TEST(Padding, BlanksOnTheSideTheColumnAsksFor) {
  const struct {
    std::string_view cell;
    size_t width;
    std::string_view left, right, centred;
  } cases[] = {
      {"City", 10, "City      ", "      City", "   City   "},
      {"Nacht", 8, "Nacht   ", "   Nacht", "  Nacht "},  // the odd blank in front
      {"Tag", 8, "Tag     ", "     Tag", "   Tag  "},
      {"Region 200", 10, "Region 200", "Region 200", "Region 200"},
      {"Region 200", 8, "Region 200", "Region 200", "Region 200"},  // wider: whole
      {"", 3, "   ", "   ", "   "},
      {"x", 0, "x", "x", "x"},
      {"\x81", 3, "\x81  ", "  \x81", " \x81 "},  // code page 437: a byte a column
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LeftAligned(c.cell, c.width), c.left) << c.cell << " in " << c.width;
    EXPECT_EQ(RightAligned(c.cell, c.width), c.right) << c.cell << " in " << c.width;
    EXPECT_EQ(Centred(c.cell, c.width), c.centred) << c.cell << " in " << c.width;
  }
}

TEST(Padding, AppendsAfterWhatIsThere) {
  std::string row = "05.02.1996";
  AppendRightAligned(row, "183", 6);
  AppendLeftAligned(row, "  Fern", 8);
  AppendRightAligned(row, "16", 4);
  EXPECT_EQ(row, "05.02.1996   183  Fern    16");
}

TEST(Utf8Columns, OneACharacterWhateverItsBytes) {
  const struct {
    std::string_view utf8;
    size_t columns;
  } cases[] = {
      {"", 0},
      {"Fern", 4},
      {"n\xc3\xb6tig", 5},               // ö
      {" \xc3\x97 ", 3},                 // ×
      {"\xe2\x94\x80\xe2\x94\x80", 2},   // ──
      {"\xf0\x9f\x98\x80", 1},           // beyond the first plane
      {"\xc3", 1},                       // a broken lead byte shows as one
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8Columns(c.utf8), c.columns) << c.utf8;
  EXPECT_EQ(Utf8LeftAligned("--zone ZONE", 14), "--zone ZONE   ");
  EXPECT_EQ(Utf8LeftAligned("-a, --\xc3\xa4nderung", 18), "-a, --\xc3\xa4nderung    ");
  EXPECT_EQ(Utf8LeftAligned("\xc3\xa4\xc3\xa4\xc3\xa4", 2), "\xc3\xa4\xc3\xa4\xc3\xa4");
}

}  // namespace
}  // namespace text
