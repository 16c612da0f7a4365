// Text from the user's files as UTF-8, for JSON and for messages: a file
// may be written in UTF-8 or in the locale's character set (ISO-8859-1 or
// -15, say). Valid UTF-8 is kept as it is; any other byte is a character
// of the locale's set, or U+FFFD where the locale is UTF-8 itself (or a set
// of more than one byte per character) and the byte is a broken one.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace text {

class Utf8Text {
 public:
  // For files in `codeset` (as LocaleCodeset names it) or UTF-8.
  explicit Utf8Text(std::string_view codeset);

  std::string From(std::string_view text) const;

  // True when `byte` (from 0x80) is a character of the codeset on its own.
  bool Shows(char byte) const;

 private:
  // The UTF-8 of each byte from 0x80 on, taken as a character of the codeset.
  std::array<std::string, 128> high_bytes_;
};

}  // namespace text
