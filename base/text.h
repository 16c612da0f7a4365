// Small text helpers that every layer may use: plain ASCII, no locale.
#pragma once

#include <cstddef>
#include <string_view>

namespace base {

// A blank: a space or a tab, what sets the words of one line apart.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// White space as the C locale's isspace has it: a blank, a line end (\n,
// \r), a vertical tab or a form feed.
constexpr bool IsSpace(char c) {
  return IsBlank(c) || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// `text` without the characters around it that `is_space` takes: the one
// way of trimming, whichever characters count for nothing.
template <typename IsSpaceChar>
constexpr std::string_view TrimmedBy(std::string_view text, IsSpaceChar is_space) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

// `text` without the blanks around it: a field of a file, where a line end
// inside quotes belongs to the field.
constexpr std::string_view TrimBlanks(std::string_view text) { return TrimmedBy(text, IsBlank); }

// `text` without the white space around it: a value of the command line,
// which may have been pasted with its line end.
constexpr std::string_view TrimSpace(std::string_view text) { return TrimmedBy(text, IsSpace); }

// `c` in lower case if it is an ASCII capital; any other byte, one of a
// UTF-8 sequence or of Latin-1 included, as it is, whatever the locale.
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether every byte of `text` is ASCII, which reads the same in UTF-8 and
// in every 8-bit set the program meets: most texts need no conversion.
constexpr bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// A decimal digit, 0 to 9.
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A letter of ASCII, A to Z in either case; no byte of Latin-1 or UTF-8,
// whatever the locale.
constexpr bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether `a` and `b` are the same but for the case of ASCII letters.
constexpr bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace base
