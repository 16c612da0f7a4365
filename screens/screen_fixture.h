// Whole-screen fixtures for tests: a screen as reviewable text, one line per
// row holding the 80 glyphs, " | ", and the 80 colours of that row.
//
// Colours are one character per cell: "." for the normal grey (7), and the
// colour's hex digit otherwise ("E" yellow 14, "F" white 15, "C" red 12).
// Fixture files live in screens/testdata/; lines starting with "#" are
// comments for the reader.
#pragma once

#include <string>
#include <string_view>

#include "console/screen.h"

namespace screens {

// The screen in fixture form, 25 lines joined by '\n'.
std::string FixtureText(const console::Screen& screen);

// The fixture `name` from screens/testdata/ below $TAKTUHR_SOURCE_DIR,
// without its comment lines and in the form of FixtureText. Throws
// std::runtime_error when the file cannot be read.
std::string ReadFixture(std::string_view name);

}  // namespace screens
