// Writing code page 437 lines to standard output.
#include "text/plain_text.h"

#include <cstdint>

#include "text/locale.h"

namespace text {
namespace {

// The screen's highlight (colour 14) on the terminal's own background, so
// that a printed tariff sits in the shell's text like any other output.
constexpr std::string_view kHighlightOn = "\x1b[93m";
constexpr std::string_view kHighlightOff = "\x1b[39m";

}  // namespace

TextLine& TextLine::Add(std::string_view cp437, bool highlight) {
  pieces_.push_back(TextPiece{std::string(cp437), highlight});
  return *this;
}

void WriteLine(std::ostream& out, const TextLine& line, const TextStyle& style) {
  std::string text;
  for (const TextPiece& piece : line.pieces()) {
    const bool coloured = style.colour && piece.highlight;
    if (coloured) text += kHighlightOn;
    for (const char byte : piece.cp437) text += style.glyphs[static_cast<uint8_t>(byte)];
    if (coloured) text += kHighlightOff;
  }
  // Trailing blanks are of no use in a file or a pipe.
  while (text.ends_with(' ')) text.pop_back();
  text += '\n';
  out << text;
}

}  // namespace text
