// Whether the user's locale (LANG, LC_ALL, LC_CTYPE) uses UTF-8: the screen
// then shows code page 437 glyphs as UTF-8, and messages may use umlauts.
#pragma once

namespace console {

// Asks the C library for the user's locale without changing the program's.
bool LocaleUsesUtf8();

}  // namespace console
