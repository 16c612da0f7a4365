// The keys that both grammars of the key decoder give, the terminal's
// own sequences (key_decoder.cc) and the keyboard protocol's reports
// (key_decoder_reports.cc): a report gives what the same key gives without
// the protocol, so the two share these.
#pragma once

#include <cstdint>

#include "console/key.h"

namespace console::key_decoder_internal {

inline constexpr Key kEscKey = NamedKey(KeyName::Escape);
inline constexpr Key kBackTab{KeyName::Character, '\t', Modifiers{.shift = true}};

// The key of a byte below 0x80 typed by itself: Backspace as 8 whichever of
// BS and DEL the terminal sends, Enter as CR and, for a terminal that
// translates it, LF, and Escape (Ctrl+[ as the protocol reports it) as Esc.
constexpr Key AsciiKey(uint8_t byte) {
  switch (byte) {
    case 0x1b: return kEscKey;
    case 0x08: case 0x7f: return CharacterKey(8);
    case '\r': case '\n': return CharacterKey(13);
    default: return CharacterKey(byte);
  }
}

// The modifiers of a sequence's modifier parameter, 1 + the bits Shift 1,
// Alt 2, Ctrl 4 and Super, Hyper, Meta 8, 16, 32 (xterm's Meta is 8); the
// lock bits 64 and 128 are no modifiers. 0 and 1 are none.
constexpr Modifiers ModifiersOf(int parameter) {
  const int bits = parameter > 1 ? parameter - 1 : 0;
  return Modifiers{.shift = (bits & 1) != 0, .alt = (bits & (2 | 8 | 16 | 32)) != 0,
                   .ctrl = (bits & 4) != 0};
}

constexpr Key WithModifiers(Key key, Modifiers modifiers) {
  key.modifiers.shift = key.modifiers.shift || modifiers.shift;
  key.modifiers.alt = key.modifiers.alt || modifiers.alt;
  key.modifiers.ctrl = key.modifiers.ctrl || modifiers.ctrl;
  return key;
}

constexpr Key WithAltKey(Key key) {
  key.modifiers.alt = true;
  return key;
}

}  // namespace console::key_decoder_internal
