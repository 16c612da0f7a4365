// The table form of the key decoder's tests, shared by the tests of its
// two grammars (key_decoder_test.cc, key_decoder_reports_test.cc): bytes
// and the keys they give, fed whole and cut into two reads at every point.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "console/key.h"
#include "console/key_decoder.h"

namespace console {

void PrintTo(const Key& key, std::ostream* os);

namespace key_table {

using Keys = std::vector<Key>;

inline constexpr Key kEsc = NamedKey(KeyName::Escape);
inline constexpr Key kOther = NamedKey(KeyName::Other);
inline constexpr Key kUp = NamedKey(KeyName::Up);
inline constexpr Key kDown = NamedKey(KeyName::Down);
inline constexpr Key kRight = NamedKey(KeyName::Right);
inline constexpr Key kLeft = NamedKey(KeyName::Left);
inline constexpr Key kHome = NamedKey(KeyName::Home);
inline constexpr Key kEnd = NamedKey(KeyName::End);
inline constexpr Key kInsert = NamedKey(KeyName::Insert);
inline constexpr Key kDelete = NamedKey(KeyName::Delete);
inline constexpr Key kPageUp = NamedKey(KeyName::PageUp);
inline constexpr Key kPageDown = NamedKey(KeyName::PageDown);
inline constexpr Key kBegin = NamedKey(KeyName::Begin);

constexpr Key Char(char c) { return CharacterKey(static_cast<uint8_t>(c)); }
constexpr Key F(int number) { return FunctionKey(number); }
constexpr Key Shift(Key key) {
  key.modifiers.shift = true;
  return key;
}
constexpr Key Alt(Key key) {
  key.modifiers.alt = true;
  return key;
}
constexpr Key Ctrl(Key key) {
  key.modifiers.ctrl = true;
  return key;
}

struct KeyCase {
  const char* name;
  std::string bytes;
  Keys keys;
  // The bytes end in a lone Escape or a cut sequence, which only the
  // settle timer decides.
  bool open = false;
};

void PrintTo(const KeyCase& c, std::ostream* os);
std::string CaseName(const testing::TestParamInfo<KeyCase>& info);

Keys Drain(KeyDecoder& decoder);

// Feeds the case whole and cut into two reads at every point: the same
// keys every time, and only a case that ends open waits for the timer.
void ExpectKeysHoweverTheReadsAreCut(const KeyCase& c);

}  // namespace key_table
}  // namespace console
