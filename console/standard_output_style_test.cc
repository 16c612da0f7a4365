// Tests of the style of standard output in the user's locale: the
// letters of Latin-1 and Latin-9 locales built for the test, and ASCII
// look-alikes for the box lines.
#include "console/standard_output_style.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "testing/latin_locales.h"
#include "text/cp437.h"
#include "text/plain_text.h"

namespace console {
namespace {

using test_support::kLatinLocales;
using test_support::LatinLocale;
using test_support::LocaleDirectory;
using test_support::LocaleSourcesInstalled;
using test_support::UseLocale;
using text::TextLine;
using text::operator""_cp437;

// Letters, the box lines of the printed tariff, and a highlighted piece.
TextLine GermanLine() {
  TextLine line;
  line.Add("Gespräch │ Größe ─═┼╪ "_cp437).Add("Übersicht"_cp437, true).Add("   "_cp437);
  return line;
}

std::string Written(const TextLine& line, const text::TextStyle& style) {
  std::ostringstream out;
  text::WriteLine(out, line, style);
  return out.str();
}

// What the line is in a Latin-1 or Latin-9 locale: the set's own letters,
// the ASCII look-alikes for the box lines.
constexpr const char* kLatin = "Gespr\xe4" "ch | Gr\xf6\xdf" "e -=++ \xdc" "bersicht\n";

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
}  // namespace console
