// Tests of the code page 437 glyph table, its UTF-8 and ASCII forms and the
// compile-time _cp437 literal.
#include "text/cp437.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

namespace text {
namespace {


// The decoded code point of one UTF-8 glyph, or -1 unless `text` is exactly
// one valid, shortest-form UTF-8 character.
long SingleCodePoint(std::string_view text) {
  if (text.empty()) return -1;
  const Utf8Char c = DecodeUtf8(text);
  return c.length == static_cast<int>(text.size()) ? static_cast<long>(c.code_point) : -1;
}

struct GlyphCase {
  uint8_t byte;
  std::string_view utf8;
  char ascii;
};

// Every glyph the screens draw with, and a few of the PC control glyphs.
constexpr GlyphCase kScreenGlyphs[] = {
    {0xC4, "─", '-'}, {0xB3, "│", '|'}, {0xDA, "┌", '+'}, {0xBF, "┐", '+'}, {0xC0, "└", '+'},
    {0xD9, "┘", '+'}, {0xC3, "├", '+'}, {0xB4, "┤", '+'}, {0xC2, "┬", '+'}, {0xC1, "┴", '+'},
    {0xC5, "┼", '+'}, {0xCD, "═", '='}, {0xBA, "║", '|'}, {0xC9, "╔", '+'}, {0xBB, "╗", '+'},
    {0xC8, "╚", '+'}, {0xBC, "╝", '+'}, {0xCC, "╠", '+'}, {0xB9, "╣", '+'}, {0xCB, "╦", '+'},
    {0xCA, "╩", '+'}, {0xCE, "╬", '+'}, {0xD1, "╤", '+'}, {0xCF, "╧", '+'}, {0xC7, "╟", '+'},
    {0xB6, "╢", '+'}, {0xD8, "╪", '+'}, {0xD7, "╫", '+'}, {0xD5, "╒", '+'}, {0xB7, "╖", '+'},
    {0x84, "ä", 'a'}, {0x94, "ö", 'o'}, {0x81, "ü", 'u'}, {0x8E, "Ä", 'A'}, {0x99, "Ö", 'O'},
    {0x9A, "Ü", 'U'}, {0xE1, "ß", 's'}, {0xB0, "░", '#'}, {0xDB, "█", '#'}, {0xDF, "▀", '#'},
    {0x01, "☺", 'o'}, {0x03, "♥", '*'}, {0x18, "↑", '^'}, {0x1B, "←", '<'}, {0x7F, "⌂", '^'},
    {0xE0, "α", 'a'}, {0xFD, "²", '2'}, {0xFF, "\u00A0", ' '}, {'A', "A", 'A'}, {' ', " ", ' '},
};

TEST(Cp437, ScreenGlyphsRoundTrip) {
  for (const GlyphCase& c : kScreenGlyphs) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(ToUtf8(c.byte), c.utf8);
    EXPECT_EQ(ToAscii(c.byte), c.ascii);
    EXPECT_EQ(FromUnicode(static_cast<char32_t>(SingleCodePoint(c.utf8))), c.byte);
  }
}

TEST(Cp437, EveryByteHasOneGlyphOfOneCellAndComesBack) {
  std::set<long> code_points;
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    const auto b = static_cast<uint8_t>(byte);
    const char ascii = ToAscii(b);
    EXPECT_GE(ascii, ' ');
    EXPECT_LE(ascii, '~');
    const long code_point = SingleCodePoint(ToUtf8(b));
    ASSERT_GE(code_point, 0x20) << "not one printable UTF-8 character";
    EXPECT_NE(code_point, 0x7F);
    // Byte 0 shows as the blank of byte 32; every other glyph is its own.
    if (byte != 0) {
      EXPECT_EQ(FromUnicode(static_cast<char32_t>(code_point)), byte);
      EXPECT_TRUE(code_points.insert(code_point).second) << "glyph used twice";
    }
    if (byte >= 0x20 && byte < 0x7F) {
      EXPECT_EQ(code_point, byte);
      EXPECT_EQ(ascii, static_cast<char>(byte));
    }
  }
}

TEST(Cp437, FromUnicodeKeepsAsciiAndRefusesTheRest) {
  EXPECT_EQ(FromUnicode(U'\0'), 0);
  EXPECT_EQ(FromUnicode(U'\r'), 13);
  EXPECT_EQ(FromUnicode(U'\x7F'), 0x7F);
  EXPECT_EQ(FromUnicode(U'€'), -1);
  EXPECT_EQ(FromUnicode(U'β'), -1);  // ß is 0xE1, the Greek beta has no glyph of its own
  EXPECT_EQ(FromUnicode(U'\u00A0'), 0xFF);
  EXPECT_EQ(FromUnicode(U'\U0001F600'), -1);
}

// The literal is converted while compiling: these hold or the file does not build.
static_assert("╔═══╗"_cp437 == std::string_view("\xC9\xCD\xCD\xCD\xBB"));
static_assert(" <Space> = nächste Seite"_cp437 == std::string_view(" <Space> = n\x84""chste Seite"));
static_assert("Schließen"_cp437.size() == 9);
static_assert(""_cp437.empty());
static_assert("\r\n"_cp437 == std::string_view("\r\n"));
static_assert(cp437_internal::Convertible("Ä ö ü ß ─│┼"));
static_assert(!cp437_internal::Convertible("5 €"));
static_assert(!cp437_internal::Convertible("\xFF"));      // not UTF-8
static_assert(!cp437_internal::Convertible("\xC3"));      // cut short
static_assert(!cp437_internal::Convertible("\xC0\xA0"));  // overlong

TEST(Cp437, LiteralIsTheBytesOfTheGlyphsWithStaticStorage) {
  const std::string_view row = "║ Start │ ä"_cp437;
  ASSERT_EQ(row.size(), 11U);
  EXPECT_EQ(static_cast<uint8_t>(row[0]), 0xBA);
  EXPECT_EQ(static_cast<uint8_t>(row[8]), 0xB3);
  EXPECT_EQ(static_cast<uint8_t>(row[10]), 0x84);
  // The same literal written twice is the one array of the program.
  EXPECT_EQ("║ Start │ ä"_cp437.data(), row.data());
  std::string back;
  for (const char c : row) back += ToUtf8(static_cast<uint8_t>(c));
  EXPECT_EQ(back, "║ Start │ ä");
}

// Compiles a translation unit with the system compiler; true when it builds.
// Only what the literal must refuse to compile can be shown this way.
bool Compiles(const std::string& source, const std::string& name) {
  const std::string file = testing::TempDir() + name + ".cc";
  std::ofstream(file) << source;
  const std::string command = "c++ -std=c++20 -fsyntax-only -I" TAKTUHR_SOURCE_DIR " " + file +
                              " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

TEST(Cp437, LiteralWithoutGlyphDoesNotCompile) {
  if (std::system("c++ --version >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "needs the system compiler";
  }
  const std::string head =
      "#include \"text/cp437.h\"\n"
      "using namespace text::literals;\n";
  EXPECT_TRUE(Compiles(head + "auto v = \"╔═╗ Größe\"_cp437;\n", "cp437_good"));
  EXPECT_FALSE(Compiles(head + "auto v = \"Preis: 5 €\"_cp437;\n", "cp437_euro"));
  EXPECT_FALSE(Compiles(head + "auto v = \"\\xFF\"_cp437;\n", "cp437_invalid"));
}

}  // namespace
}  // namespace text
