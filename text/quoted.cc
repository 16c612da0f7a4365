// Quoting the user's text for a message.
#include "text/quoted.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "text/locale.h"
#include "text/utf8.h"
#include "text/utf8_text.h"

namespace text {
namespace {

constexpr std::string_view kHex = "0123456789abcdef";

void AppendHex(std::string& out, uint8_t byte) {
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0f];
}

// \u00a0, or \U000e0001 beyond the first plane.
void AppendCodePoint(std::string& out, char32_t code_point) {
  const int digits = code_point > 0xffff ? 8 : 4;
  out += digits == 8 ? "\\U" : "\\u";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(code_point >> shift) & 0x0f];
}

// The characters that show as nothing or as a blank, or turn the direction
// of the text after them: Unicode's format characters (Cf: soft hyphen,
// zero-width spaces and joiners, the byte order mark, the bidirectional
// controls) and its separators (Zs, Zl, Zp) but the plain space, as of
// Unicode 15, with the one unassigned U+2065 among them. In a message they
// would make a value look like another.
struct CodePointRange {
  char32_t first, last;
};
constexpr std::array<CodePointRange, 22> kInvisible = {{
    {0x00a0, 0x00a0}, {0x00ad, 0x00ad}, {0x0600, 0x0605}, {0x061c, 0x061c}, {0x06dd, 0x06dd},
    {0x070f, 0x070f}, {0x0890, 0x0891}, {0x08e2, 0x08e2}, {0x1680, 0x1680}, {0x180e, 0x180e},
    {0x2000, 0x200f}, {0x2028, 0x202f}, {0x205f, 0x206f}, {0x3000, 0x3000}, {0xfeff, 0xfeff},
    {0xfff9, 0xfffb}, {0x110bd, 0x110bd}, {0x110cd, 0x110cd}, {0x13430, 0x1343f},
    {0x1bca0, 0x1bca3}, {0x1d173, 0x1d17a}, {0xe0001, 0xe007f},
}};

bool IsInvisible(char32_t code_point) {
  const auto after = std::upper_bound(
      kInvisible.begin(), kInvisible.end(), code_point,
      [](char32_t c, const CodePointRange& range) { return c < range.first; });
  return after != kInvisible.begin() && code_point <= (after - 1)->last;
}

// The short C escape of an ASCII character, or nothing.
std::string_view ShortEscape(char c) {
  switch (c) {
    case '\a': return "\\a";
    case '\b': return "\\b";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\v': return "\\v";
    case '\f': return "\\f";
    case '\r': return "\\r";
    case '\x1b': return "\\e";
    case '\\': return "\\\\";
    case '"': return "\\\"";
    default: return "";
  }
}

// The escape of an ASCII character, or the character.
void AppendAscii(std::string& out, char c) {
  if (const std::string_view escape = ShortEscape(c); !escape.empty()) {
    out += escape;
  } else if (static_cast<uint8_t>(c) < 0x20 || c == 0x7f) {
    AppendHex(out, static_cast<uint8_t>(c));
  } else {
    out += c;
  }
}

// A whole UTF-8 character `c` at the front of `text`, as it stands, or its
// bytes escaped where it is a C1 control, or its code point where it is
// invisible; the character is taken off `text`.
void AppendUtf8Character(std::string& out, std::string_view& text, const Utf8Char& c) {
  const std::string_view character = text.substr(0, static_cast<size_t>(c.length));
  if (c.code_point <= 0x9f) {
    for (const char b : character) AppendHex(out, static_cast<uint8_t>(b));
  } else if (IsInvisible(c.code_point)) {
    AppendCodePoint(out, c.code_point);
  } else {
    out += character;
  }
  text.remove_prefix(static_cast<size_t>(c.length));
}

// The quoting both forms share: ASCII as it stands or escaped, and every
// other byte handed to `other`, which appends it and takes it off `text`.
template <typename Other>
std::string QuotedWith(std::string_view text, Other other) {
  std::string out = "\"";
  while (!text.empty()) {
    if (static_cast<uint8_t>(text.front()) < 0x80) {
      AppendAscii(out, text.front());
      text.remove_prefix(1);
    } else {
      other(out, text);
    }
  }
  return out + "\"";
}

}  // namespace

std::string Quoted(std::string_view text) {
  return QuotedWith(text, [](std::string& out, std::string_view& rest) {
    const Utf8Char c = DecodeUtf8(rest);
    if (c.length > 0) {
      AppendUtf8Character(out, rest, c);
      return;
    }
    // A byte of an 8-bit character set (a Latin-1 letter) or of a broken
    // UTF-8 character, on its own; the no-break space and the soft hyphen
    // of the Latin sets escaped too.
    const auto byte = static_cast<uint8_t>(rest.front());
    if (byte <= 0xa0 || byte == 0xad) {
      AppendHex(out, byte);
    } else {
      out += rest.front();
    }
    rest.remove_prefix(1);
  });
}

std::string QuotedForCodeset(std::string_view text, std::string_view codeset) {
  const bool utf8 = IsUtf8Codeset(codeset);
  const Utf8Text shown(utf8 ? std::string_view("ANSI_X3.4-1968") : codeset);
  return QuotedWith(text, [utf8, &shown](std::string& out, std::string_view& rest) {
    const Utf8Char c = DecodeUtf8(rest);
    if (utf8 && c.length > 0) {
      AppendUtf8Character(out, rest, c);
      return;
    }
    const auto byte = static_cast<uint8_t>(rest.front());
    if (!utf8 && c.length <= 0 && byte >= 0xa0 && shown.Shows(rest.front()) &&
        !IsInvisible(DecodeUtf8(shown.From(rest.substr(0, 1))).code_point)) {
      out += rest.front();
    } else {
      AppendHex(out, byte);
    }
    rest.remove_prefix(1);
  });
}

}  // namespace text
