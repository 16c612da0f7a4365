// The whole-text fixtures of the answers in a shell (answers/testdata/):
// a report as the program prints it, byte for byte, to compare whole.
#pragma once

#include <string>
#include <string_view>

namespace test_support {

// The bytes of the fixture `name`. Throws std::runtime_error when the file
// cannot be read.
std::string ReadTextFixture(std::string_view name);

}  // namespace test_support
