// The platform is told to no source: the build picks the file of each
// call's variant (platform/, the clock watch of console/), and no other
// line may ask which system it is built for. A test of a name the build no
// longer defines would quietly take its #else on every system.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

// The names by which a source could ask for its platform. The strict
// build's own header does so by its nature: it is the build's, not a
// source's.
constexpr std::string_view kPlatformNames[] = {
    "TAKTUHR_HAVE_", "__linux", "__APPLE__", "__FreeBSD__", "__NetBSD__", "__OpenBSD__",
    "__GLIBC__", "_WIN32", "__unix"};
constexpr std::string_view kStrictBuildHeader = "base/strict_posix.h";

bool IsConditional(std::string_view line) {
  const size_t hash = line.find_first_not_of(" \t");
  if (hash == std::string_view::npos || line[hash] != '#') return false;
  const std::string_view directive = line.substr(line.find_first_not_of(" \t", hash + 1));
  return directive.starts_with("if") || directive.starts_with("elif");
}

TEST(PlatformSeam, NoSourceAsksForThePlatform) {
  const fs::path root = TAKTUHR_SOURCE_DIR;
  for (const fs::directory_entry& top : fs::directory_iterator(root)) {
    if (!top.is_directory() || !fs::exists(top.path() / "CMakeLists.txt")) continue;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(top.path())) {
      const fs::path& path = file.path();
      if (!file.is_regular_file() || (path.extension() != ".cc" && path.extension() != ".h")) {
        continue;
      }
      const std::string name = fs::relative(path, root).string();
      if (name == kStrictBuildHeader) continue;
      std::ifstream in(path);
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        if (!IsConditional(line)) continue;
        for (const std::string_view platform : kPlatformNames) {
          EXPECT_EQ(line.find(platform), std::string::npos)
              << name << ":" << number << ": " << line
              << " (a call that differs goes behind platform/, its variants picked by CMake)";
        }
      }
    }
  }
}

}  // namespace
