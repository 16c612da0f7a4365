// Tests of the text for standard output: its letters and box lines in the
// character set of the user's locale, Latin-1 and Latin-9 locales built for
// the test included, the highlight, and the trailing blanks dropped.
#include "answers/plain_text.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "console/cp437.h"
#include "console/locale.h"
#include "testing/latin_locales.h"

namespace answers {
namespace {

using test_support::kLatinLocales;
using test_support::LatinLocale;
using test_support::LocaleDirectory;
using test_support::LocaleSourcesInstalled;
using test_support::UseLocale;

using console::operator""_cp437;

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
    EXPECT_EQ(Written(GermanLine(), {.glyphs = console::GlyphsForCodeset(c.codeset)}), c.expected)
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

// Writes the line with the style of standard output in the locale `name` of
// `dir` and says whether it came out as `expected`, in a child process (see
// latin_locales.h).
[[noreturn]] void WriteInLocale(const LocaleDirectory& dir, const std::string& name,
                                const std::string& expected) {
  UseLocale(dir, name);
  const std::string got = Written(GermanLine(), StyleForStandardOutput());
  std::string shown;
  for (const char c : got) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02x ", static_cast<unsigned>(static_cast<unsigned char>(c)));
    shown += hex;
  }
  const bool ok = got == expected;
  std::fprintf(stderr, "%s: %s%s\n", name.c_str(), ok ? "as expected " : "not as expected: ",
               shown.c_str());
  dir.RemoveIfOwn();
  _exit(ok ? 0 : 1);
}

TEST(StyleForStandardOutput, TheLettersOfALatin1LocaleAndLookAlikesForTheBoxLines) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const LocaleDirectory dir;
  EXPECT_EXIT(WriteInLocale(dir, "C", "Gesprach | Grose -=++ Ubersicht\n"),
              testing::ExitedWithCode(0), "as expected");
  if (!LocaleSourcesInstalled()) GTEST_SKIP() << "needs the Debian package locales";
  for (const LatinLocale& locale : kLatinLocales) {
    const std::string failed = dir.Build(locale);
    ASSERT_EQ(failed, "") << "(Debian package locales)";
    EXPECT_EXIT(WriteInLocale(dir, locale.name, kLatin), testing::ExitedWithCode(0),
                "as expected");
  }
}

}  // namespace
}  // namespace answers
