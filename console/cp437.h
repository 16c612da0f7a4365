// Code page 437, the character set of the screens' texts.
//
// "╔══╗"_cp437 turns a UTF-8 literal into code page 437 bytes at compile
// time (a character without a code page 437 glyph does not compile), so a
// line of screen code reads like the line on the screen. ToUtf8 and ToAscii
// give a byte's glyph for terminals: as UTF-8, or as one ASCII character
// (box lines as - | + =, umlauts as their base letter), one cell each.
#pragma once

#include <cstdint>
#include <string_view>

namespace console {

// The glyph of a code page 437 byte as UTF-8 (1 to 3 bytes). Bytes 0-31 and
// 127 are the PC glyphs (☺, ♥, ⌂, ...).
std::string_view ToUtf8(uint8_t cp437);

// One printable ASCII character with the same place on screen.
char ToAscii(uint8_t cp437);

// The code page 437 byte of a Unicode code point, or -1 when it has none.
// Code points below 128 map to themselves.
constexpr int FromUnicode(char32_t code_point);

}  // namespace console
