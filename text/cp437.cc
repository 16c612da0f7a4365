// Code page 437 glyphs for terminals: UTF-8 encodings built at compile time
// from the one glyph table, and a one-character ASCII look-alike per byte.
#include "text/cp437.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace text {
namespace {

struct Utf8Glyph {
  std::array<char, 4> bytes{};
  uint8_t length = 0;
};

constexpr Utf8Glyph Encode(char32_t c) {
  Utf8Glyph g;
  const auto byte = [](char32_t v) { return static_cast<char>(static_cast<unsigned char>(v)); };
  if (c < 0x80) {
    g.bytes[0] = byte(c);
    g.length = 1;
  } else if (c < 0x800) {
    g.bytes[0] = byte(0xC0 | (c >> 6));
    g.bytes[1] = byte(0x80 | (c & 0x3F));
    g.length = 2;
  } else {  // every glyph of the code page lies in the basic plane
    g.bytes[0] = byte(0xE0 | (c >> 12));
    g.bytes[1] = byte(0x80 | ((c >> 6) & 0x3F));
    g.bytes[2] = byte(0x80 | (c & 0x3F));
    g.length = 3;
  }
  return g;
}

constexpr std::array<Utf8Glyph, 256> kUtf8 = [] {
  std::array<Utf8Glyph, 256> table{};
  for (size_t i = 0; i < table.size(); ++i) table[i] = Encode(cp437_internal::kGlyphs[i]);
  return table;
}();

// Row by row as the glyph table: horizontal lines '-' (single) and '='
// (double), vertical lines '|', corners, tees and crossings '+', blocks and
// shades '#', letters with marks as their base letter.
constexpr std::string_view kAscii =
    " oo*****#o#????*"
    "><|!PS-|^v><L-^v"
    " !\"#$%&'()*+,-./"
    "0123456789:;<=>?"
    "@ABCDEFGHIJKLMNO"
    "PQRSTUVWXYZ[\\]^_"
    "`abcdefghijklmno"
    "pqrstuvwxyz{|}~^"
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--?\?!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "asGpSsutFOOd8fen"
    "=+><()/~o..vn2# ";
static_assert(kAscii.size() == 256);

}  // namespace

std::string_view ToUtf8(uint8_t cp437) {
  const Utf8Glyph& g = kUtf8[cp437];
  return {g.bytes.data(), g.length};
}

char ToAscii(uint8_t cp437) { return kAscii[cp437]; }

}  // namespace text
