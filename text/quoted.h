// A text the user wrote, put into one of the program's German messages: in
// double quotes, with every character that a terminal would act on instead
// of showing written as a C escape (\e, \n, \x7f, ...), so that an argument
// can neither colour the user's terminal nor split the message's line; and
// every character that shows as nothing or as a blank, or turns the text's
// direction, by its code point (\u00a0, \u200b, \ufeff, \u202e), so that
// the message shows what is there.
#pragma once

#include <string>
#include <string_view>

namespace text {

// `text` between double quotes. Escaped: the C0 controls and DEL, the C1
// controls (U+0080 to U+009F in UTF-8, and bytes 0x80 to 0x9F that belong
// to no UTF-8 character, since an 8-bit terminal acts on those too), and
// the backslash and the double quote, so that the escapes stay unambiguous;
// the invisible characters as \uXXXX (Unicode's format characters, the
// separators but the plain space), and the no-break space and soft hyphen
// of an 8-bit set (0xA0, 0xAD) as bytes. Everything else is kept as
// written, letters of any locale included.
std::string Quoted(std::string_view text);

// `text` quoted for a message in `codeset`, its bytes kept where the set
// shows them and escaped where it cannot, never spelt otherwise: a name
// stays the name the user gave. In UTF-8 as Quoted, and a byte of no UTF-8
// character escaped too; in a set of one byte per character (ISO-8859-1)
// each byte from 0xA0 that is one of its visible characters as it stands,
// unless it begins a UTF-8 character, which the message's spelling would
// convert; every other byte from 0x80 (all of them in ASCII) as \xNN.
std::string QuotedForCodeset(std::string_view text, std::string_view codeset);

}  // namespace text
