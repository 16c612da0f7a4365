// Reading and forming whole-screen fixtures.
#include "screens/screen_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "console/fake_terminal.h"

namespace screens {

// Turns a screen into text and loads the expected text from disk, so that a test can compare the
// two as plain strings. Both functions put line feeds between rows and none after the last.
std::string FixtureText(const console::Screen& screen) {
  std::istringstream colours(console::ColourMap(screen));
  std::string text;
  for (int row = 1; row <= console::kRows; ++row) {
    std::string colour_row;
    std::getline(colours, colour_row);
    for (char& c : colour_row) {
      if (c == '7') c = '.';
    }
    if (row > 1) text.push_back('\n');
    text += console::RowText(screen, row) + " | " + colour_row;
  }
  return text;
}

std::string ReadFixture(std::string_view name) {
  // Without the variable the path is relative to the working directory.
  const char* root = std::getenv("TAKTUHR_SOURCE_DIR");
  const std::string path =
      std::string(root != nullptr ? root : ".") + "/screens/testdata/" + std::string(name);
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read fixture " + path);
  std::string text;
  std::string line;
  while (std::getline(file, line)) {
    if (line.starts_with('#')) continue;
    // Testing the text, not a line count, keeps skipped comments at the top from leaving an empty
    // first line.
    if (!text.empty()) text.push_back('\n');
    text += line;
  }
  return text;
}

}  // namespace screens
