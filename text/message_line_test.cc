// The lines about a problem: spelt for the locale's set, with bytes the
// caller already has in that set kept as they are, and written at once.
#include "text/message_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "testing/scoped_locale.h"

namespace text {
namespace {

TEST(MessageLine, TheProblemAfterTheNameSpeltForTheSet) {
  const struct {
    const char* codeset;
    const char* problem;
    const char* line;
  } cases[] = {
      {"UTF-8", "--zone \"Grün\": erwartet wird City", "taktuhr: --zone \"Grün\": erwartet wird City\n"},
      {"ISO-8859-1", "(pipe: ungültiges Argument).", "taktuhr: (pipe: ung\xfcltiges Argument).\n"},
      {"ISO-8859-15", "80 × 25 nötig", "taktuhr: 80 \xd7 25 n\xf6tig\n"},
      {"ANSI_X3.4-1968", "kein Platz mehr auf dem Gerät.", "taktuhr: kein Platz mehr auf dem Geraet.\n"},
      // What the user wrote in the locale's own bytes is no UTF-8 and
      // stays as written.
      {"ISO-8859-1", "--at \"\xe4\": unbekannt", "taktuhr: --at \"\xe4\": unbekannt\n"},
      {"UTF-8", "--at \"\xe4\": unbekannt", "taktuhr: --at \"\xe4\": unbekannt\n"},
      {"UTF-8", "", "taktuhr: \n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MessageLine(c.problem, c.codeset), c.line) << c.codeset << " " << c.problem;
  }
}

TEST(AppendMessageLine, KeepsTheShownBytesAndTheLinesBefore) {
  const MessageSpeller latin1("ISO-8859-1");
  std::string lines = "taktuhr: erste\n";
  // "\xc3\xa4" is a name of two Latin-1 characters; spelt as the German
  // around it, it would turn into one "ä".
  AppendMessageLine(lines, latin1, "\"r\xc3\xa4.csv\", ", "Zeile 2: ungültig");
  EXPECT_EQ(lines, "taktuhr: erste\ntaktuhr: \"r\xc3\xa4.csv\", Zeile 2: ung\xfcltig\n");
}

TEST(AppendMessageLine, BytesOfTheLocalesSetInTheProblemAsItsCharacters) {
  const struct {
    const char* codeset;
    const char* problem;
    const char* line;
  } cases[] = {
      // A Latin-1 field beside German in UTF-8: both in Latin-1.
      {"ISO-8859-1", "Zone \"Gr\xfcn\": ungültig", "taktuhr: Zone \"Gr\xfcn\": ung\xfcltig\n"},
      // In ASCII the field's byte is no character; the German is spelt out.
      {"ANSI_X3.4-1968", "Zone \"Gr\xfcn\": ungültig", "taktuhr: Zone \"Gr?n\": ungueltig\n"},
      // In UTF-8 a byte of no character is one broken.
      {"UTF-8", "Zone \"Gr\xfcn\": ungültig", "taktuhr: Zone \"Gr\xef\xbf\xbdn\": ungültig\n"},
      {"ISO-8859-1", "Zone \"Mars\"", "taktuhr: Zone \"Mars\"\n"},
  };
  for (const auto& c : cases) {
    std::string lines;
    AppendMessageLine(lines, MessageSpeller(c.codeset), Utf8Text(c.codeset), "", c.problem);
    EXPECT_EQ(lines, c.line) << c.codeset << " " << c.problem;
  }
}

// Records what reached it and whether it was flushed.
class RecordingBuffer : public std::stringbuf {
 public:
  bool flushed = false;

 protected:
  int sync() override {
    flushed = true;
    return 0;
  }
};

TEST(WriteMessage, InTheLocaleAndFlushed) {
  const struct {
    const char* locale;
    const char* line;
  } cases[] = {
      {"C.UTF-8", "taktuhr: Gerät für Größe\n"},
      {"C", "taktuhr: Geraet fuer Groesse\n"},
  };
  for (const auto& c : cases) {
    const test_support::ScopedLocale locale(c.locale);
    RecordingBuffer buffer;
    std::ostream errors(&buffer);
    WriteMessage(errors, "Gerät für Größe");
    EXPECT_EQ(buffer.str(), c.line) << c.locale;
    EXPECT_TRUE(buffer.flushed) << c.locale;
  }
}

}  // namespace
}  // namespace text
