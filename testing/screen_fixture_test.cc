// Screens as text: every cell's glyph and colour in the fixture form.
#include "testing/screen_fixture.h"

#include <gtest/gtest.h>

#include <string>

#include "console/screen.h"

namespace test_support {
namespace {

// Marks a few cells of a fresh screen, at its corners and in the middle, and checks them in the
// glyph text and the colour map. Glyph rows are found by their newlines, since UTF-8 makes their
// byte lengths differ. The colour map is cut by offset, one byte per cell.
TEST(FixtureText, ScreenTextAndColourMapShowEveryCell) {
  console::Screen screen;
  screen.At(1, 1) = console::Cell{0xC9, 7};    // ╔
  screen.At(2, 1) = console::Cell{0x84, 14};   // ä
  screen.At(80, 1) = console::Cell{0xBB, 15};  // ╗
  screen.At(80, 25) = console::Cell{'x', 12};
  screen.At(40, 13) = console::Cell{'b', 0x8C};  // blinking
  screen.At(41, 13) = console::Cell{'g', 0x17};  // on blue
  const std::string text = ScreenText(screen);
  const std::string blank(77, ' ');
  EXPECT_EQ(text.substr(0, text.find('\n')), "╔ä" + blank + "╗");
  EXPECT_EQ(text.substr(text.rfind('\n') + 1), std::string(79, ' ') + "x");
  EXPECT_EQ(RowText(screen, 13), std::string(39, ' ') + "bg" + std::string(39, ' '));

  const std::string map = ColourMap(screen);
  ASSERT_EQ(map.size(), 25U * 81 - 1);
  EXPECT_EQ(map.substr(0, 80), "7E" + std::string(77, '7') + "F");
  // Rows are 81 bytes apart with their newline, so row 13 starts at 972; offset 38 is column 39.
  EXPECT_EQ(map.substr(12 * 81 + 38, 4), "7**7");
  EXPECT_EQ(map.substr(24 * 81), std::string(79, '7') + "C");
  int lines = 1;
  for (const char c : text) lines += c == '\n';
  EXPECT_EQ(lines, 25);
}

}  // namespace
}  // namespace test_support
