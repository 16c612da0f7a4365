// The notice of a window that is too small.
#include "console/size_notice.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "console/screen.h"
#include "text/padding.h"

namespace console {

// Fills lines greedily, word by word: `line` holds the one being built, `out` the finished ones,
// each with its line break, so the last line goes out without one.
std::string SizeNotice(int columns, int rows, bool utf8) {
  const std::string times = utf8 ? " \u00d7 " : " x ";
  const std::string text = std::string("Fenster zu klein: ") + std::to_string(kColumns) + times +
                           std::to_string(kRows) + (utf8 ? " n\u00f6tig" : " noetig") +
                           ", jetzt " + std::to_string(columns) + times +
                           std::to_string(rows) + ".";
  // At least 1: a negative count would turn into a huge size_t and nothing would be broken.
  const size_t width = static_cast<size_t>(std::max(columns, 1));
  std::string out, line;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view word(text.data() + start, end - start);
    // An empty line takes its word whatever the width, so no blank line comes out. At width 20,
    // "Fenster zu klein: 80" fills the line and "x" would make 22.
    if (!line.empty() && text::Utf8Columns(line) + 1 + text::Utf8Columns(word) > width) {
      out += line + "\r\n";
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    // After the last word this is size() + 1, which ends the loop.
    start = end + 1;
  }
  return out + line;
}

}  // namespace console
