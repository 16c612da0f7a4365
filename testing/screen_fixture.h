// Screens as text for tests: the glyphs and the colours of a screen, and the
// whole-screen fixtures that screen tests compare with.
//
// A fixture holds one line per row: the 80 glyphs in UTF-8, " | ", and the
// 80 colours of that row, one character per cell: "." for the normal grey
// (7), and the colour's hex digit otherwise ("E" yellow 14, "F" white 15,
// "C" red 12); a cell that blinks or has a background colour shows "*"
// (the program uses neither). Fixture files live in screens/testdata/;
// lines starting with "#" are comments for the reader.
#pragma once

#include <string>
#include <string_view>

#include "console/screen.h"

namespace test_support {

// The 80 glyphs of row 1 to 25 in UTF-8 (see text::ToUtf8), trailing
// blanks kept so that columns can be counted.
std::string RowText(const console::Screen& screen, int row);

// The 80 colours of row 1 to 25, one hex digit per cell as above, with the
// normal grey written as `normal`.
std::string RowColours(const console::Screen& screen, int row, char normal = '7');

// All 25 rows of RowText, joined by '\n' (none after the last line).
std::string ScreenText(const console::Screen& screen);

// All 25 rows of RowColours with the grey as '7', joined by '\n'.
std::string ColourMap(const console::Screen& screen);

// The screen in fixture form, 25 lines joined by '\n'.
std::string FixtureText(const console::Screen& screen);

// The fixture `name` from the fixture folder the build names, without its
// comment lines and in the form of FixtureText. Throws std::runtime_error
// when the file cannot be read.
std::string ReadFixture(std::string_view name);

}  // namespace test_support
