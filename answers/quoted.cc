// Quoting the user's text for a message.
#include "answers/quoted.h"

#include <cstdint>

#include "answers/utf8_text.h"
#include "console/locale.h"
#include "console/utf8.h"

namespace answers {
namespace {

void AppendHex(std::string& out, uint8_t byte) {
  constexpr std::string_view kHex = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0f];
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
// bytes escaped where it is a C1 control; the character is taken off `text`.
void AppendUtf8Character(std::string& out, std::string_view& text, const console::Utf8Char& c) {
  const std::string_view character = text.substr(0, static_cast<size_t>(c.length));
  if (c.code_point <= 0x9f) {
    for (const char b : character) AppendHex(out, static_cast<uint8_t>(b));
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
    const console::Utf8Char c = console::DecodeUtf8(rest);
    if (c.length > 0) {
      AppendUtf8Character(out, rest, c);
      return;
    }
    // A byte of an 8-bit character set (a Latin-1 letter) or of a broken
    // UTF-8 character, on its own.
    const auto byte = static_cast<uint8_t>(rest.front());
    if (byte <= 0x9f) {
      AppendHex(out, byte);
    } else {
      out += rest.front();
    }
    rest.remove_prefix(1);
  });
}

std::string QuotedForCodeset(std::string_view text, std::string_view codeset) {
  const bool utf8 = console::IsUtf8Codeset(codeset);
  const Utf8Text shown(utf8 ? std::string_view("ANSI_X3.4-1968") : codeset);
  return QuotedWith(text, [utf8, &shown](std::string& out, std::string_view& rest) {
    const console::Utf8Char c = console::DecodeUtf8(rest);
    if (utf8 && c.length > 0) {
      AppendUtf8Character(out, rest, c);
      return;
    }
    const auto byte = static_cast<uint8_t>(rest.front());
    if (!utf8 && c.length <= 0 && byte >= 0xa0 && shown.Shows(rest.front())) {
      out += rest.front();
    } else {
      AppendHex(out, byte);
    }
    rest.remove_prefix(1);
  });
}

}  // namespace answers
