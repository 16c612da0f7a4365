// Screens as text, and reading the fixture files.
#include "testing/screen_fixture.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "text/cp437.h"

namespace test_support {
namespace {

// The rows of `screen` formed by `row_text`, joined by '\n'.
std::string JoinRows(const std::function<std::string(int)>& row_text) {
  std::string text;
  for (int row = 1; row <= console::kRows; ++row) {
    // The separator goes before each row except the first, so 25 rows give 24 newlines, the same
    // form that ReadFixture builds.
    if (row > 1) text.push_back('\n');
    text += row_text(row);
  }
  return text;
}

}  // namespace

std::string RowText(const console::Screen& screen, int row) {
  std::string line;
  for (int column = 1; column <= console::kColumns; ++column) {
    // A glyph takes one to three bytes in UTF-8, so the byte length of the line is not its column
    // count.
    line += text::ToUtf8(screen.At(column, row).character);
  }
  return line;
}

std::string RowColours(const console::Screen& screen, int row, char normal) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string colours;
  for (int column = 1; column <= console::kColumns; ++column) {
    const uint8_t attribute = screen.At(column, row).attribute;
    // Any background or blink bit hides the foreground: attribute 0x1E gives '*', while 0x0E gives
    // 'E'.
    if ((attribute & 0xF0) != 0) {
      colours.push_back('*');
    } else {
      const int foreground = attribute & 0x0F;
      // With the default `normal` of '7' the grey reads as its own hex digit; FixtureText passes
      // '.' instead.
      colours.push_back(foreground == 7 ? normal : kHex[foreground]);
    }
  }
  return colours;
}

std::string ScreenText(const console::Screen& screen) {
  return JoinRows([&screen](int row) { return RowText(screen, row); });
}

std::string ColourMap(const console::Screen& screen) {
  return JoinRows([&screen](int row) { return RowColours(screen, row); });
}

std::string FixtureText(const console::Screen& screen) {
  return JoinRows(
      [&screen](int row) { return RowText(screen, row) + " | " + RowColours(screen, row, '.'); });
}

std::string ReadFixture(std::string_view name) {
  const std::string path = std::string(TAKTUHR_FIXTURE_DIR) + "/" + std::string(name);
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read fixture " + path);
  std::string text;
  std::string line;
  while (std::getline(file, line)) {
    // Only a '#' in the first column marks a comment line.
    if (line.starts_with('#')) continue;
    // Comment lines ahead of the first row leave `text` empty, so no newline precedes that row.
    if (!text.empty()) text.push_back('\n');
    text += line;
  }
  return text;
}

}  // namespace test_support
