// Code page 437, the character set of the screens' texts.
//
// "╔══╗"_cp437 turns a UTF-8 literal into code page 437 bytes at compile
// time (a character without a code page 437 glyph does not compile), so a
// line of screen code reads like the line on the screen. ToUtf8 and ToAscii
// give a byte's glyph for terminals: as UTF-8, or as one ASCII character
// (box lines as - | + =, umlauts as their base letter), one cell each.
//
// To use the literal, bring it in with either of
//   using text::operator""_cp437;
//   using namespace text::literals;
// It yields a std::string_view into bytes of static storage, so the view may
// be kept and passed around freely: console.WriteText("║ Start │"_cp437).
// Control characters of the literal (such as "\r\n") stay as they are.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/utf8.h"

namespace text {

namespace cp437_internal {

// The glyph of every byte as a Unicode code point: the one table behind
// ToUtf8, ToAscii and FromUnicode. Byte 0 shows as a blank.
inline constexpr std::array<char32_t, 256> kGlyphs = {
    // 0x00
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    // 0x10
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 0x20
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    // 0x30
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    // 0x40
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    // 0x50
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    // 0x60
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    // 0x70
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 0x80
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    // 0x90
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    // 0xA0
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    // 0xB0
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    // 0xC0
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    // 0xD0
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // 0xE0
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    // 0xF0
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■',
    U'\u00A0',
};

}  // namespace cp437_internal

// The glyph of a code page 437 byte as UTF-8 (1 to 3 bytes). Bytes 0-31 and
// 127 are the PC glyphs (☺, ♥, ⌂, ...); byte 0 is a blank, 255 a no-break
// space.
std::string_view ToUtf8(uint8_t cp437);

// One printable ASCII character with the same place on screen.
char ToAscii(uint8_t cp437);

// The code page 437 byte of a Unicode code point, or -1 when it has none.
// Code points below 128 map to themselves.
constexpr int FromUnicode(char32_t code_point) {
  if (code_point < 0x80) return static_cast<int>(code_point);
  for (int byte = 1; byte < 256; ++byte) {
    if (byte >= 0x20 && byte < 0x7F) continue;  // ASCII is answered above
    if (cp437_internal::kGlyphs[static_cast<size_t>(byte)] == code_point) return byte;
  }
  return -1;
}

namespace cp437_internal {

// A string literal as a template argument of the literal operator.
template <size_t N>
struct Utf8Literal {
  char bytes[N]{};
  constexpr Utf8Literal(const char (&text)[N]) {  // NOLINT: implicit on purpose
    for (size_t i = 0; i < N; ++i) bytes[i] = text[i];
  }
  constexpr size_t size() const { return N - 1; }  // without the closing NUL
};

// Reached only while a literal is converted at compile time: calling it
// there makes the literal ill-formed, and its name is the error message.
inline void text_has_invalid_utf8_or_a_character_without_cp437_glyph() {}

// The number of code page 437 bytes of a UTF-8 text, or -1 when some
// character is invalid or has no glyph.
constexpr long Cp437Length(const char* bytes, size_t size) {
  long count = 0;
  for (size_t i = 0; i < size;) {
    const Utf8Char c = DecodeUtf8(std::string_view(bytes + i, size - i));
    if (c.length <= 0 || FromUnicode(c.code_point) < 0) return -1;
    i += static_cast<size_t>(c.length);
    ++count;
  }
  return count;
}

// True when the text converts: for static_assert in tests and callers.
template <size_t N>
constexpr bool Convertible(const char (&text)[N]) {
  return Cp437Length(text, N - 1) >= 0;
}

template <Utf8Literal literal>
constexpr auto Convert() {
  constexpr long length = Cp437Length(literal.bytes, literal.size());
  if constexpr (length < 0) {
    text_has_invalid_utf8_or_a_character_without_cp437_glyph();
    return std::array<char, 1>{};
  } else {
    std::array<char, static_cast<size_t>(length) + 1> out{};  // closing NUL kept
    size_t o = 0;
    for (size_t i = 0; i < literal.size();) {
      const Utf8Char c = DecodeUtf8(std::string_view(literal.bytes + i, literal.size() - i));
      out[o++] = static_cast<char>(static_cast<unsigned char>(FromUnicode(c.code_point)));
      i += static_cast<size_t>(c.length);
    }
    return out;
  }
}

// One array per distinct literal, alive for the whole program.
template <Utf8Literal literal>
inline constexpr auto kConverted = Convert<literal>();

}  // namespace cp437_internal

inline namespace literals {

template <cp437_internal::Utf8Literal literal>
constexpr std::string_view operator""_cp437() {
  return {cp437_internal::kConverted<literal>.data(), cp437_internal::kConverted<literal>.size() - 1};
}

}  // namespace literals

}  // namespace text
