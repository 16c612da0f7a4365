// The locale's character set, including a locale that is named but not
// installed and a Latin-1 locale built for the test, and the program's
// characters in the sets German users have.
#include "text/locale.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "testing/latin_locales.h"

namespace text {
namespace {

using test_support::kLatinLocales;
using test_support::LatinLocale;
using test_support::LocaleDirectory;
using test_support::LocaleSourcesInstalled;
using test_support::UseLocale;

// Sets the three locale variables for one case and puts them back after.
class LocaleEnvironment {
 public:
  // Each value is copied into a string, since the pointer getenv gives may not outlast a later
  // setenv. A variable that is not set leaves its slot nullopt, which keeps it apart from one set
  // to an empty text.
  LocaleEnvironment() {
    for (int i = 0; i < 4; ++i) {
      const char* value = std::getenv(kNames[i]);
      if (value != nullptr) saved_[i] = value;
    }
  }
  // Runs also when an ASSERT leaves the test early, so no case's locale reaches the next test.
  ~LocaleEnvironment() {
    for (int i = 0; i < 4; ++i) Set(kNames[i], saved_[i]);
  }
  // nullopt removes the variable, while an empty string would set it to empty; the 1 lets setenv
  // replace a value already there.
  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

 private:
  // LOCPATH, where glibc looks for locales, is kept along with the three that name one. The loops
  // above count to 4, as does saved_, whose slot i belongs to name i.
  static constexpr const char* kNames[] = {"LC_ALL", "LC_CTYPE", "LANG", "LOCPATH"};
  std::optional<std::string> saved_[4];
};

TEST(LocaleUsesUtf8, FromTheLocaleOrTheNameOfOneNotInstalled) {
  const struct {
    // nullopt stands for a variable not set at all.
    std::optional<std::string> lc_all, lc_ctype, lang;
    bool utf8;
  } cases[] = {
      {std::nullopt, std::nullopt, "C.UTF-8", true},
      {std::nullopt, std::nullopt, "C", false},
      {std::nullopt, std::nullopt, std::nullopt, false},
      {"C", std::nullopt, "C.UTF-8", false},            // LC_ALL wins
      {std::nullopt, "C.UTF-8", "C", true},             // then LC_CTYPE
      {std::nullopt, std::nullopt, "xx_YY.UTF-8", true},  // not installed here
      {std::nullopt, std::nullopt, "xx_YY.utf8@euro", true},
      {std::nullopt, std::nullopt, "xx_YY.ISO-8859-1", false},
      {std::nullopt, std::nullopt, "xx_YY", false},
  };
  const LocaleEnvironment restore;
  // All three are written for every case: an LC_ALL left from the case before would win over the
  // LANG under test.
  for (const auto& c : cases) {
    LocaleEnvironment::Set("LC_ALL", c.lc_all);
    LocaleEnvironment::Set("LC_CTYPE", c.lc_ctype);
    LocaleEnvironment::Set("LANG", c.lang);
    // For "xx_YY.utf8@euro" newlocale fails, the name yields "utf8" and the answer is true;
    // "xx_YY" has no codeset in its name, falls back to the ASCII one and gives false.
    EXPECT_EQ(LocaleUsesUtf8(), c.utf8) << c.lc_all.value_or("-") << " "
                                        << c.lc_ctype.value_or("-") << " "
                                        << c.lang.value_or("-");
  }
}

TEST(LocaleCodeset, TheNameOfALocaleNotInstalledGivesItsCodeset) {
  const LocaleEnvironment restore;
  // Both are asked before LANG, so either one would hide the names tried below.
  unsetenv("LC_ALL");
  unsetenv("LC_CTYPE");
  const struct {
    const char* lang;
    const char* codeset;
  } cases[] = {
      {"xx_YY.ISO-8859-15@euro", "ISO-8859-15"},
      {"xx_YY.ISO-8859-1", "ISO-8859-1"},
      {"xx_YY", "ANSI_X3.4-1968"},
      {"C", "ANSI_X3.4-1968"},
  };
  for (const auto& c : cases) {
    setenv("LANG", c.lang, 1);
    // The copy of the codeset stops at '@', so "@euro" is dropped. "C" exists everywhere: its
    // codeset comes from nl_langinfo_l, not from the name.
    EXPECT_EQ(LocaleCodeset(), c.codeset) << c.lang;
  }
}

// Asks in the locale `name` of `dir` in a child process (see latin_locales.h).
[[noreturn]] void AskInLocale(const LocaleDirectory& dir, const std::string& name,
                              const std::string& codeset) {
  // Comes first, as LocaleCodeset looks the user's locale up anew at each call.
  UseLocale(dir, name);
  const std::string got = LocaleCodeset();
  const std::string message = MessageForLocale("Schließen");
  // The literal is split after \xdf because the 'e' that follows would be read as one more hex
  // digit.
  const bool ok = got == codeset && !LocaleUsesUtf8() && message == "Schlie\xdf" "en";
  std::fprintf(stderr, "%s: codeset %s, \"Schließen\" %s\n", name.c_str(), got.c_str(),
               ok ? "as Latin-1" : "not as Latin-1");
  // _exit runs no destructors, so the directory has to be dealt with by hand before it.
  dir.RemoveIfOwn();
  _exit(ok ? 0 : 1);
}

TEST(LocaleCodeset, AnInstalledLatin1LocaleAnswersForItself) {
  if (!LocaleSourcesInstalled()) GTEST_SKIP() << "needs the Debian package locales";
  // In this style the child starts the test program afresh and runs this test again up to its own
  // EXPECT_EXIT, so the directory and the locale are made in the child too.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const LocaleDirectory dir;
  for (const LatinLocale& locale : kLatinLocales) {
    // An empty string means the locale was built; otherwise the text is shown with the failure.
    const std::string failed = dir.Build(locale);
    ASSERT_EQ(failed, "") << "(Debian package locales)";
    EXPECT_EXIT(AskInLocale(dir, locale.name, locale.codeset), testing::ExitedWithCode(0),
                "as Latin-1");
  }
}

TEST(GlyphsForCodeset, GermanLettersWhereTheSetHasThemLookAlikesElsewhere) {
  const struct {
    const char* codeset;
    uint8_t cp437;
    std::string bytes;
  } cases[] = {
      {"UTF-8", 0x84, "\xc3\xa4"},           // ä
      {"utf8", 0xc4, "\xe2\x94\x80"},        // ─
      {"ISO-8859-1", 0x84, "\xe4"},          // ä
      {"ISO-8859-1", 0x94, "\xf6"},          // ö
      {"ISO-8859-1", 0x81, "\xfc"},          // ü
      {"ISO-8859-1", 0x8e, "\xc4"},          // Ä
      {"ISO-8859-1", 0x99, "\xd6"},          // Ö
      {"ISO-8859-1", 0x9a, "\xdc"},          // Ü
      {"ISO-8859-1", 0xe1, "\xdf"},          // ß
      {"ISO-8859-1", 0xab, "\xbd"},          // ½
      {"ISO-8859-1", 0xff, "\xa0"},          // no-break space
      {"ISO-8859-1", 0xc4, "-"},             // ─
      {"ISO-8859-1", 0xcd, "="},             // ═
      {"ISO-8859-1", 0xba, "|"},             // ║
      {"ISO-8859-15", 0xe1, "\xdf"},         // ß
      {"ISO-8859-15", 0x9a, "\xdc"},         // Ü
      {"ISO-8859-15", 0xab, "?"},            // ½ is not in Latin-9
      {"ISO-8859-15", 0xc5, "+"},            // ┼
      {"ANSI_X3.4-1968", 0x84, "a"},
      {"ANSI_X3.4-1968", 0xe1, "s"},
      {"ANSI_X3.4-1968", 0xc4, "-"},
      {"EUC-JP", 0xc4, "-"},  // its box lines take two bytes and maybe two cells
      {"NO-SUCH-CODESET", 0x84, "a"},
  };
  for (const auto& c : cases) {
    // ISO-8859-1 turns 0x84 into the single byte 0xe4, which is kept. EUC-JP gives two bytes for
    // 0xc4, so the glyph is dropped for ToAscii's "-"; for the unknown set iconv_open fails and
    // every byte takes that way.
    EXPECT_EQ(GlyphsForCodeset(c.codeset)[c.cp437], c.bytes)
        << c.codeset << " " << int{c.cp437};
  }
}

TEST(GlyphsForCodeset, OneByteACellOutsideUtf8AndAsciiUnchanged) {
  // KOI8-R and CP1252 have glyphs at 0x80-0x9f, and EUC-JP and GB18030 have characters of several
  // bytes: the two kinds of result that GlyphsForCodeset turns down.
  for (const char* codeset : {"ISO-8859-1", "ISO-8859-15", "ANSI_X3.4-1968", "KOI8-R",
                              "CP1252", "EUC-JP", "GB18030"}) {
    const GlyphTable glyphs = GlyphsForCodeset(codeset);
    for (int byte = 0; byte < 256; ++byte) {
      ASSERT_EQ(glyphs[static_cast<size_t>(byte)].size(), 1u) << codeset << " " << byte;
      // Where char is signed, a byte such as 0x85 would be negative and slip past the comparisons
      // with 0x80 below.
      const unsigned char shown = static_cast<unsigned char>(glyphs[static_cast<size_t>(byte)][0]);
      // 0xa0 is let through: it is the no-break space of the Latin sets, not a control. The bytes
      // below 0x20 are tested as input too and must also come out printable.
      EXPECT_FALSE(shown < 0x20 || shown == 0x7f || (shown >= 0x80 && shown < 0xa0))
          << codeset << " " << byte << " goes out as a control";
      if (byte >= 0x20 && byte < 0x7f) {
        EXPECT_EQ(shown, byte) << codeset;
      }
    }
  }
}

TEST(MessageForCodeset, AsTheSetHasItElseSpeltOut) {
  const struct {
    const char* codeset;
    const char* text;
    const char* expected;
  } cases[] = {
      {"UTF-8", "nächste Seite, groß", "nächste Seite, groß"},
      {"ISO-8859-1", "nächste Überblick Fuß", "n\xe4" "chste \xdc" "berblick Fu\xdf"},
      {"ISO-8859-15", "80 × 25 nötig €", "80 \xd7 25 n\xf6tig \xa4"},
      {"ISO-8859-1", "5 €, ─", "5 ?, -"},
      {"ANSI_X3.4-1968", "Schließen für Überblick", "Schliessen fuer Ueberblick"},
      {"ANSI_X3.4-1968", "80 × 25 nötig", "80 x 25 noetig"},
      {"ANSI_X3.4-1968", "unverändert ÄÖ", "unveraendert AeOe"},
  };
  for (const auto& c : cases) {
    // "€" is 0xa4 in ISO-8859-15; ISO-8859-1 lacks it, and with neither an ASCII spelling nor a
    // place in code page 437 it ends as "?". "─" has such a place and becomes "-". In ASCII "Ü" is
    // spelt "Ue" before any look-alike is tried.
    EXPECT_EQ(MessageForCodeset(c.text, c.codeset), c.expected) << c.codeset << " " << c.text;
  }
}

}  // namespace
}  // namespace text
