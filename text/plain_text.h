// Text for standard output, outside the full screen: lines made of pieces
// in code page 437, as the screens write them, sent in the locale's
// character set as the full screen sends its cells (locale.h: the set's own
// letters, ASCII look-alikes for what it lacks, the box lines outside
// UTF-8), with the pieces that stand for the period in force in the
// highlight colour where colour is wanted. Without colour the text carries
// no escape sequence at all.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "text/locale.h"

namespace text {

struct TextStyle {
  // The bytes of each code page 437 character in the output's charset.
  GlyphTable glyphs = GlyphsForCodeset("UTF-8");
  bool colour = false;  // the highlight as an SGR colour
};

struct TextPiece {
  std::string cp437;
  bool highlight = false;
};

// Builds one line from pieces.
class TextLine {
 public:
  TextLine& Add(std::string_view cp437, bool highlight = false);
  const std::vector<TextPiece>& pieces() const { return pieces_; }

 private:
  std::vector<TextPiece> pieces_;
};

// The line and its line end as the style asks.
void WriteLine(std::ostream& out, const TextLine& line, const TextStyle& style);

}  // namespace text
