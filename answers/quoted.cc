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

}  // namespace

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  while (!text.empty()) {
    const auto byte = static_cast<uint8_t>(text.front());
    if (byte < 0x80) {
      AppendAscii(out, text.front());
      text.remove_prefix(1);
      continue;
    }
    const console::Utf8Char c = console::DecodeUtf8(text);
    if (c.length > 0) {
      AppendUtf8Character(out, text, c);
      continue;
    }
    // A byte of an 8-bit character set (a Latin-1 letter) or of a broken
    // UTF-8 character, on its own.
    if (byte <= 0x9f) {
      AppendHex(out, byte);
    } else {
      out += text.front();
    }
    text.remove_prefix(1);
  }
  return out + "\"";
}

std::string QuotedForCodeset(std::string_view text, std::string_view codeset) {
  const bool utf8 = console::IsUtf8Codeset(codeset);
  const Utf8Text shown(utf8 ? std::string_view("ANSI_X3.4-1968") : codeset);
  std::string out = "\"";
  while (!text.empty()) {
    const auto byte = static_cast<uint8_t>(text.front());
    if (byte < 0x80) {
      AppendAscii(out, text.front());
      text.remove_prefix(1);
      continue;
    }
    const console::Utf8Char c = console::DecodeUtf8(text);
    if (utf8 && c.length > 0) {
      AppendUtf8Character(out, text, c);
      continue;
    }
    if (!utf8 && c.length <= 0 && byte >= 0xa0 && shown.Shows(text.front())) {
      out += text.front();
    } else {
      AppendHex(out, byte);
    }
    text.remove_prefix(1);
  }
  return out + "\"";
}

}  // namespace answers
