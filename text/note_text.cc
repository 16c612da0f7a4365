// Converting a note from code page 437 to UTF-8.
#include "text/note_text.h"

#include "text/locale.h"

namespace text {

std::string NoteText(std::string_view cp437) {
  static const GlyphTable kUtf8 = GlyphsForCodeset("UTF-8");
  std::string utf8;
  for (const char byte : cp437) utf8 += kUtf8[static_cast<unsigned char>(byte)];
  return utf8;
}

}  // namespace text
