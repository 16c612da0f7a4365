// Tests of the text for standard output: its letters and box lines in the
// character set of a codeset, the highlight, and the trailing blanks
// dropped.
#include "text/plain_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "text/cp437.h"
#include "text/locale.h"

namespace text {
namespace {

// Letters, the box lines of the printed tariff, and a highlighted piece.
TextLine GermanLine() {
  TextLine line;
  line.Add("Gespräch │ Größe ─═┼╪ "_cp437).Add("Übersicht"_cp437, true).Add("   "_cp437);
  return line;
}

std::string Written(const TextLine& line, const TextStyle& style) {
  std::ostringstream out;
  WriteLine(out, line, style);
  return out.str();
}

// What the line is in a Latin-1 or Latin-9 locale: the set's own letters,
// the ASCII look-alikes for the box lines.
constexpr const char* kLatin = "Gespr\xe4" "ch | Gr\xf6\xdf" "e -=++ \xdc" "bersicht\n";

TEST(WriteLine, TheGlyphsOfTheCodeset) {
  const struct {
    const char* codeset;
    const char* expected;
  } cases[] = {
      {"UTF-8", "Gespräch │ Größe ─═┼╪ Übersicht\n"},
      {"ISO-8859-1", kLatin},
      {"ISO-8859-15", kLatin},
      {"ANSI_X3.4-1968", "Gesprach | Grose -=++ Ubersicht\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Written(GermanLine(), {.glyphs = GlyphsForCodeset(c.codeset)}), c.expected)
        << c.codeset;
  }
}

TEST(WriteLine, TheHighlightInColourOnly) {
  EXPECT_EQ(Written(GermanLine(), {.colour = true}),
            "Gespräch │ Größe ─═┼╪ \x1b[93mÜbersicht\x1b[39m\n");
  // The blanks before a colour change are not trailing ones.
  TextLine blanks;
  blanks.Add("a  "_cp437).Add(" "_cp437, true);
  EXPECT_EQ(Written(blanks, {.colour = true}), "a  \x1b[93m \x1b[39m\n");
  EXPECT_EQ(Written(blanks, {.colour = false}), "a\n");
}

}  // namespace
}  // namespace text
