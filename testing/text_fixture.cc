// Reading a whole-text fixture.
#include "testing/text_fixture.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace test_support {

// Copies a fixture into a string unchanged: binary mode keeps line ends as they are stored, and an
// empty file gives an empty string.
std::string ReadTextFixture(std::string_view name) {
  const std::string path = std::string(TAKTUHR_TEXT_FIXTURE_DIR) + "/" + std::string(name);
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read fixture " + path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace test_support
