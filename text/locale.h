// The character set of the user's locale (LC_ALL, LC_CTYPE, LANG) and how
// the program's characters go out in it: the screen's code page 437 glyphs,
// one cell each, and the German messages printed outside the screen.
//
// A glyph goes out as the set's own character where the set has it in one
// byte (or in UTF-8), found through the C library's iconv; otherwise as the
// one-character ASCII look-alike of ToAscii (cp437.h), since a cell holds
// one character. Messages have no cells to fill, so a letter the set lacks
// is spelt out instead ("ae", "ss").
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace text {

// The bytes of each of the 256 code page 437 characters on the terminal.
using GlyphTable = std::array<std::string, 256>;

// The codeset of the user's locale as the C library names it ("UTF-8",
// "ISO-8859-1", "ANSI_X3.4-1968"). For a locale that is named but not
// installed here (common in small containers) the codeset in its name, since
// the terminal is still set up for that; "ANSI_X3.4-1968" when the name has
// none. Asks without changing the program's own locale.
std::string LocaleCodeset();

// True when LocaleCodeset() is UTF-8, whatever its spelling.
bool LocaleUsesUtf8();

// The glyph of every code page 437 byte in `codeset`. A codeset that iconv
// does not know gets the ASCII look-alikes throughout.
GlyphTable GlyphsForCodeset(std::string_view codeset);

// `text` (UTF-8) in `codeset`: ASCII as it is, every other character as the
// set has it, else in the usual ASCII spelling ("ä" as "ae", "×" as "x"),
// else as its ASCII look-alike, else "?".
std::string MessageForCodeset(std::string_view text, std::string_view codeset);

// MessageForCodeset in the user's locale.
std::string MessageForLocale(std::string_view text);

// "UTF-8", "utf8", "Utf_8" alike.
bool IsUtf8Codeset(std::string_view codeset);

class Converter;

// MessageForCodeset for the many messages of one run: the codeset's
// conversion is opened once, not for every message.
class MessageSpeller {
 public:
  explicit MessageSpeller(std::string_view codeset);
  ~MessageSpeller();
  MessageSpeller(const MessageSpeller&) = delete;
  MessageSpeller& operator=(const MessageSpeller&) = delete;

  std::string Spell(std::string_view text) const;

 private:
  std::unique_ptr<const Converter> converter_;  // none for UTF-8
};

}  // namespace text
