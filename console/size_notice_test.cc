// Tests of the notice of a window that is too small: its text in both
// character sets and its breaking into lines no wider than the window.
#include "console/size_notice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace console {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

size_t Characters(const std::string& line) {
  size_t n = 0;
  for (const char c : line) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

TEST(SizeNoticeTest, OneLineWhereTheWindowIsWideEnough) {
  EXPECT_EQ(SizeNotice(70, 20, true), "Fenster zu klein: 80 \u00d7 25 n\u00f6tig, jetzt 70 \u00d7 20.");
  EXPECT_EQ(SizeNotice(79, 30, false), "Fenster zu klein: 80 x 25 noetig, jetzt 79 x 30.");
}

// The UTF-8 text is 46 characters long but has more bytes: the width that
// counts is the one on screen.
TEST(SizeNoticeTest, BrokenAtBlanksToTheWidthOfTheWindow) {
  const struct {
    int columns;
    bool utf8;
    std::vector<std::string> lines;
  } cases[] = {
      {46, true, {"Fenster zu klein: 80 \u00d7 25 n\u00f6tig, jetzt 46 \u00d7 5."}},
      {45, true, {"Fenster zu klein: 80 \u00d7 25 n\u00f6tig, jetzt 45 \u00d7", "5."}},
      {20, false, {"Fenster zu klein: 80", "x 25 noetig, jetzt", "20 x 5."}},
      {12, true, {"Fenster zu", "klein: 80 \u00d7", "25 n\u00f6tig,", "jetzt 12 \u00d7", "5."}},
      // Narrower than a word: the word stands alone, uncut.
      {3, false, {"Fenster", "zu", "klein:", "80", "x", "25", "noetig,", "jetzt", "3 x", "5."}},
      {0, false, {"Fenster", "zu", "klein:", "80", "x", "25", "noetig,", "jetzt", "0", "x", "5."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + (c.utf8 ? " utf8" : " ascii"));
    const std::vector<std::string> lines = Lines(SizeNotice(c.columns, 5, c.utf8));
    EXPECT_EQ(lines, c.lines);
    for (const std::string& line : lines) {
      if (line.find(' ') != std::string::npos) {
        EXPECT_LE(Characters(line), static_cast<size_t>(std::max(c.columns, 1))) << line;
      }
    }
  }
}

}  // namespace
}  // namespace console
