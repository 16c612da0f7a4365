// The PC keys that both grammars of the key decoder give, the terminal's
// own sequences (key_decoder.cc) and the keyboard protocol's reports
// (key_decoder_reports.cc): a report gives what the same key gives without
// the protocol, so the two share these.
#pragma once

#include <cstdint>

#include "console/key_decoder.h"

namespace console::key_decoder_internal {

inline constexpr Key kEscKey{27, 0};
// Shift+Tab, as on a PC: no character, the scan code of Tab.
inline constexpr Key kBackTab{0, 15};
// Ctrl+Space / Ctrl+@ sends NUL; a PC gives character 0 with scan code 3.
inline constexpr Key kCtrlAt{0, 3};

// The key of a byte below 0x80 typed by itself (Escape aside): Backspace
// as 8 whichever of BS and DEL the terminal sends, Enter as CR and, for a
// terminal that translates it, LF.
constexpr Key AsciiKey(uint8_t byte) {
  switch (byte) {
    case 0: return kCtrlAt;
    case 0x08: case 0x7f: return Key{8, 0};
    case '\r': case '\n': return Key{13, 0};
    default: return Key{byte, 0};
  }
}

// Alt with `key`: a key with a character has no code of its own then; a
// function key stays itself, as its modified report (CSI 1 ; 3 P) does.
constexpr Key WithAltKey(Key key) { return key.character == 0 ? key : kExtendedKey; }

}  // namespace console::key_decoder_internal
