// A key press as a value: a character of code page 437, or a key with a
// name, and the modifiers held with it. Nothing here is a character code
// of one key and a scan code of another, so no table of keys can take the
// Delete key for S.
#pragma once

#include <cstdint>
#include <string>

namespace console {

enum class KeyName : uint8_t {
  Character,  // `character` holds it; controls too (Enter 13, Tab 9, Ctrl+A 1, Ctrl+@ 0)
  Escape,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Up, Down, Right, Left, Home, End, Insert, Delete, PageUp, PageDown,
  Begin,  // the middle of the keypad, 5 without Num Lock
  // A key without a name here: F13 and up, the keypad and media keys the
  // keyboard protocol numbers, a character code page 437 has no glyph for.
  Other,
};

// Where the terminal folds a modifier into the character it sends (Ctrl+A
// as 1, Shift+a as A), the key is that character without it; Super, Hyper
// and Meta count as Alt.
struct Modifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
  bool operator==(const Modifiers&) const = default;
};

struct Key {
  KeyName name = KeyName::Other;
  uint8_t character = 0;  // with KeyName::Character only
  Modifiers modifiers{};
  bool operator==(const Key&) const = default;
};

constexpr Key CharacterKey(uint8_t character) { return Key{KeyName::Character, character, {}}; }
constexpr Key NamedKey(KeyName name, Modifiers modifiers = {}) { return Key{name, 0, modifiers}; }
// F1 to F12 by their number. REQUIRES: 1 <= number <= 12.
constexpr Key FunctionKey(int number, Modifiers modifiers = {}) {
  return NamedKey(static_cast<KeyName>(static_cast<int>(KeyName::F1) + number - 1), modifiers);
}
constexpr bool IsFunctionKey(const Key& key) {
  return key.name >= KeyName::F1 && key.name <= KeyName::F12;
}

// The key as a word without blanks, modifiers first: "w", "#13" for a
// character outside printable ASCII, "Alt+Up", "Shift+F5"; for logs and
// test messages.
std::string KeyText(const Key& key);

}  // namespace console
