// Tests of quoting the user's text: what a terminal would act on comes out
// as an escape, letters of UTF-8 and of 8-bit sets as written.
#include "text/quoted.h"

#include <gtest/gtest.h>

#include <string>

namespace text {
namespace {

TEST(QuotedTest, EscapesWhatATerminalWouldActOn) {
  struct Case {
    std::string text;
    std::string quoted;
  };
  const Case cases[] = {
      {"", "\"\""},
      {"Sa 14:00", "\"Sa 14:00\""},
      {"\x1b[31mrot", "\"\\e[31mrot\""},
      {"zwei\nZeilen\r", "\"zwei\\nZeilen\\r\""},
      {"\t\a\b\v\f", "\"\\t\\a\\b\\v\\f\""},
      {std::string("a\0b", 3), "\"a\\x00b\""},
      {"\x01\x1f\x7f", "\"\\x01\\x1f\\x7f\""},
      {"C:\\Pfad \"x\"", "\"C:\\\\Pfad \\\"x\\\"\""},
      // UTF-8 letters stay; the C1 control CSI (U+009B) does not.
      {"Gespräch ß €", "\"Gespräch ß €\""},
      {"\xc2\x9b" "31m", "\"\\xc2\\x9b31m\""},
      // What shows as nothing or as a blank, or turns the text around, by
      // its code point: no-break, zero-width and ideographic spaces, the
      // byte order mark, the bidirectional controls, a tag character.
      {"05.02.1996\xc2\xa0" "10:35", "\"05.02.1996\\u00a010:35\""},
      {"Fern\xe2\x80\x8b", "\"Fern\\u200b\""},
      {"\xef\xbb\xbf" "Beginn", "\"\\ufeffBeginn\""},
      {"\xe2\x80\xae" "nreF\xe2\x81\xa6", "\"\\u202enreF\\u2066\""},
      {"\xe3\x80\x80\xc2\xad\xe2\x80\xa8", "\"\\u3000\\u00ad\\u2028\""},
      {"\xf3\xa0\x80\x81", "\"\\U000e0001\""},
      // Their neighbours stay: a hyphen, the ellipsis, U+2070 and U+FFFC.
      {"\xe2\x80\x90\xe2\x80\xa6\xe2\x81\xb0\xef\xbf\xbc", "\"\xe2\x80\x90\xe2\x80\xa6\xe2\x81\xb0\xef\xbf\xbc\""},
      // Latin-1 letters stay; a lone 0x9B is CSI to an 8-bit terminal.
      {"Gespr\xe4" "ch", "\"Gespr\xe4" "ch\""},
      {"\x9b" "31m", "\"\\x9b31m\""},
      {"a\xa0" "b\xad", "\"a\\xa0b\\xad\""},
      {"\xc3", "\"\xc3\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quoted);
    EXPECT_EQ(Quoted(c.text), c.quoted);
  }
}

TEST(QuotedTest, ForACodesetKeepsWhatItShowsAndEscapesTheRest) {
  struct Case {
    const char* codeset;
    std::string text;
    std::string quoted;
  };
  const Case cases[] = {
      // UTF-8: letters kept, C1 and broken bytes escaped, whatever they are.
      {"UTF-8", "/tmp/Ö\x1b", "\"/tmp/Ö\\e\""},
      {"UTF-8", "\xc2\x9b\xe4\xc3", "\"\\xc2\\x9b\\xe4\\xc3\""},
      // ASCII: every byte from 0x80 escaped, none spelt otherwise.
      {"ANSI_X3.4-1968", "/tmp/Ö", "\"/tmp/\\xc3\\x96\""},
      // Latin-1: its letters kept as the bytes they are, C1 escaped, and
      // the first byte of what reads as UTF-8, which a message's spelling
      // would turn into another letter.
      {"ISO-8859-1", "Gespr\xe4" "ch\x9b", "\"Gespr\xe4" "ch\\x9b\""},
      {"ISO-8859-1", "\xc3\xa4", "\"\\xc3\xa4\""},
      // Its no-break space and soft hyphen are blanks or nothing on screen.
      {"ISO-8859-1", "a\xa0" "b\xad", "\"a\\xa0b\\xad\""},
      {"UTF-8", "/tmp/a\xe2\x80\x8b", "\"/tmp/a\\u200b\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.codeset) + " " + c.quoted);
    EXPECT_EQ(QuotedForCodeset(c.text, c.codeset), c.quoted);
  }
}

}  // namespace
}  // namespace text
