// The layering of the tree, read off its #include lines and the links of
// its libraries: every folder of C++ sources is in the table below with the
// folders it may include, and the table itself keeps the rule that no
// folder includes one above it and no front end another. An edge that
// breaks the rule today is in the table as it is, marked as one to go, so
// that it is seen and nothing new joins it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every folder with C++ sources and its level, lowest first. A folder
// includes only folders of a lower level; the front ends (the full-screen
// views, the shell answers, the bill) share one, so none includes another.
struct Folder {
  std::string_view name;
  int level;
};

constexpr Folder kFolders[] = {
    {"base", 0},      // results, errors and blanks everyone uses
    {"platform", 1},  // the calls where systems differ: cores, a signal pipe, the steady clock
    {"text", 1},      // character sets, the locale, number texts, padding, quoting, JSON text
    {"dates", 2},     // dates, times, the zone's offsets, the readers and the clock seam
    {"console", 2},   // the terminal
    {"tariff", 3},    // the model
    {"wording", 4},   // the tariff in the words of the answers and the bill
    {"layout", 4},    // the day's table in rows, for the full screen and --print
    {"testing", 4},   // the tests' terminal, clock and fixtures
    {"screens", 5},   // front end: the full-screen views
    {"answers", 5},   // front end: the shell answers
    {"bill", 5},      // front end: the bill
    {"app", 6},       // the command line and the main loop
    {"fuzz", 6},      // the fuzz targets, each driving one reader
    {"tools", 6},     // tests over the tree
};

struct Edge {
  std::string_view from;
  std::string_view to;
  // An edge against the rule that is still in the tree and is to go.
  bool to_go = false;
};

// The includes allowed between folders, besides a folder's own. Tests
// (*_test.cc) may also include testing/.
constexpr Edge kEdges[] = {
    {"text", "base"},
    {"dates", "base"},
    {"dates", "text"},
    {"dates", "platform"},
    {"console", "base"},
    {"console", "text"},
    {"console", "platform"},
    {"tariff", "base"},
    {"tariff", "dates"},
    {"wording", "base"},
    {"wording", "text"},
    {"wording", "dates"},
    {"wording", "tariff"},
    {"layout", "base"},
    {"layout", "text"},
    {"layout", "dates"},
    {"layout", "tariff"},
    {"testing", "text"},
    {"testing", "dates"},
    {"testing", "console"},
    {"screens", "base"},
    {"screens", "text"},
    {"screens", "dates"},
    {"screens", "console"},
    {"screens", "tariff"},
    {"screens", "layout"},
    {"answers", "base"},
    {"answers", "text"},
    {"answers", "dates"},
    {"answers", "tariff"},
    {"answers", "wording"},
    {"answers", "layout"},
    {"bill", "base"},
    {"bill", "text"},
    {"bill", "dates"},
    {"bill", "tariff"},
    {"bill", "wording"},
    {"bill", "platform"},
    {"app", "base"},
    {"app", "text"},
    {"app", "dates"},
    {"app", "tariff"},
    {"app", "console"},
    {"app", "wording"},
    {"app", "layout"},
    {"app", "screens"},
    {"app", "answers"},
    {"app", "bill"},
    {"fuzz", "console"},
    {"fuzz", "bill"},
};

const Folder* FindFolder(std::string_view name) {
  for (const Folder& folder : kFolders) {
    if (folder.name == name) return &folder;
  }
  return nullptr;
}

bool Allowed(std::string_view from, std::string_view to, bool test) {
  if (from == to || (test && to == "testing")) return true;
  return std::any_of(std::begin(kEdges), std::end(kEdges),
                     [&](const Edge& e) { return e.from == from && e.to == to; });
}

std::string AllowedText(std::string_view from) {
  std::string text;
  for (const Edge& e : kEdges) {
    if (e.from == from) text += (text.empty() ? "" : ", ") + std::string(e.to);
  }
  return text.empty() ? "nothing" : text;
}

bool IsSource(const fs::path& path) {
  return path.extension() == ".cc" || path.extension() == ".h";
}

// The folders at the top of the tree that CMake builds (a CMakeLists.txt)
// and that hold C++ sources; build trees have no CMakeLists.txt at their top.
std::vector<std::string> SourceFolders(const fs::path& root) {
  std::vector<std::string> folders;
  for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
    if (!entry.is_directory() || !fs::exists(entry.path() / "CMakeLists.txt")) continue;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(entry.path())) {
      if (file.is_regular_file() && IsSource(file.path())) {
        folders.push_back(entry.path().filename().string());
        break;
      }
    }
  }
  std::sort(folders.begin(), folders.end());
  return folders;
}

// One #include "folder/file" of the tree.
struct Include {
  std::string file;  // relative to the root
  int line;
  std::string target;
};

std::vector<Include> IncludesOf(const fs::path& root, const std::string& folder) {
  std::vector<Include> includes;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
    if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
    std::ifstream in(entry.path());
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      constexpr std::string_view kDirective = "#include \"";
      if (!text.starts_with(kDirective)) continue;
      const size_t end = text.find('"', kDirective.size());
      includes.push_back({fs::relative(entry.path(), root).string(), line,
                          text.substr(kDirective.size(), end - kDirective.size())});
    }
  }
  return includes;
}

const fs::path kRoot = TAKTUHR_SOURCE_DIR;

TEST(Layering, TheTableRunsDownward) {
  for (const Edge& e : kEdges) {
    const Folder* from = FindFolder(e.from);
    const Folder* to = FindFolder(e.to);
    ASSERT_TRUE(from && to) << e.from << " -> " << e.to << ": a folder not in kFolders";
    if (!e.to_go) {
      EXPECT_LT(to->level, from->level)
          << e.from << " -> " << e.to << " runs sideways or upward: mark it to go or drop it";
    }
  }
}

TEST(Layering, EveryFolderOfSourcesIsInTheTable) {
  for (const std::string& folder : SourceFolders(kRoot)) {
    EXPECT_TRUE(FindFolder(folder)) << folder << "/ holds C++ sources but is not in kFolders";
  }
}

TEST(Layering, NoFolderIncludesOneAboveItOrASiblingFrontEnd) {
  for (const std::string& folder : SourceFolders(kRoot)) {
    for (const Include& include : IncludesOf(kRoot, folder)) {
      const size_t slash = include.target.find('/');
      const std::string to = include.target.substr(0, slash);
      const bool test = include.file.ends_with("_test.cc");
      if (slash == std::string::npos || !FindFolder(to)) {
        ADD_FAILURE() << include.file << ":" << include.line << ": \"" << include.target
                      << "\" is not included as \"folder/file\" of a folder in kFolders";
      } else if (!Allowed(folder, to, test)) {
        ADD_FAILURE() << include.file << ":" << include.line << ": " << folder
                      << "/ includes " << include.target << "; " << folder << "/ may include "
                      << AllowedText(folder) << (test ? " (a test: and testing)" : "");
      }
    }
  }
}

// A folder's library links only the libraries of folders it may include,
// so that what the table allows is what the linker is given.
TEST(Layering, EveryLibraryLinksOnlyWhatItsFolderMayInclude) {
  for (const std::string& folder : SourceFolders(kRoot)) {
    std::ifstream in(kRoot / folder / "CMakeLists.txt");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    constexpr std::string_view kCommand = "target_link_libraries(";
    for (size_t at = text.find(kCommand); at != std::string::npos;
         at = text.find(kCommand, at + 1)) {
      const size_t begin = at + kCommand.size();
      std::istringstream words(text.substr(begin, text.find(')', begin) - begin));
      std::string target, word;
      words >> target;
      if (target != "taktuhr_" + folder) continue;
      while (words >> word) {
        if (!word.starts_with("taktuhr_") || !FindFolder(word.substr(8))) continue;
        EXPECT_TRUE(Allowed(folder, word.substr(8), false))
            << folder << "/CMakeLists.txt: " << target << " links " << word << "; " << folder
            << "/ may include " << AllowedText(folder);
      }
    }
  }
}

// The edges marked to go are still in the tree; once one is gone, its
// mark goes too, so that it cannot come back unseen.
TEST(Layering, EveryEdgeMarkedToGoIsStillThere) {
  for (const Edge& e : kEdges) {
    if (!e.to_go) continue;
    const std::vector<Include> includes = IncludesOf(kRoot, std::string(e.from));
    EXPECT_TRUE(std::any_of(includes.begin(), includes.end(), [&](const Include& include) {
      return include.target.starts_with(std::string(e.to) + "/") &&
             !include.file.ends_with("_test.cc");
    })) << e.from << " -> " << e.to << " is gone: drop it from kEdges";
  }
}

}  // namespace
