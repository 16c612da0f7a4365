// Decoding one UTF-8 character, in the strict form (no overlong forms, no
// surrogates, nothing beyond U+10FFFF). Shared by the compile-time
// conversion of screen literals and by the key decoder, which also needs to
// know when a buffer holds only the valid start of a character.
#pragma once

#include <cassert>
#include <cstdint>
#include <string_view>

namespace text {

struct Utf8Char {
  int length = -1;  // bytes of the character; 0: a valid start cut short; -1: invalid
  char32_t code_point = 0;
};

// The character at the front of `bytes`.
// REQUIRES: !bytes.empty().
constexpr Utf8Char DecodeUtf8(std::string_view bytes) {
  assert(!bytes.empty());
  const auto at = [bytes](size_t i) { return static_cast<uint8_t>(bytes[i]); };
  const uint8_t lead = at(0);
  if (lead < 0x80) return {1, lead};
  int length = 0;
  char32_t code_point = 0;
  uint8_t low = 0x80, high = 0xbf;  // the allowed range of the second byte
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    code_point = lead & 0x1f;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    code_point = lead & 0x0f;
    if (lead == 0xe0) low = 0xa0;   // overlong
    if (lead == 0xed) high = 0x9f;  // surrogates
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    code_point = lead & 0x07;
    if (lead == 0xf0) low = 0x90;   // overlong
    if (lead == 0xf4) high = 0x8f;  // beyond U+10FFFF
  } else {
    return {};
  }
  for (int i = 1; i < length; ++i) {
    if (static_cast<size_t>(i) >= bytes.size()) return {0, 0};
    const uint8_t b = at(static_cast<size_t>(i));
    const bool ok = i == 1 ? (b >= low && b <= high) : (b >= 0x80 && b <= 0xbf);
    if (!ok) return {};
    code_point = (code_point << 6) | (b & 0x3f);
  }
  return {length, code_point};
}

}  // namespace text
