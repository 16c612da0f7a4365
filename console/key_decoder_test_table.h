// The table form of the key decoder's tests, shared by the tests of its
// two grammars (key_decoder_test.cc, key_decoder_reports_test.cc): bytes
// and the keys they give, fed whole and cut into two reads at every point.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "console/key_decoder.h"

namespace console {

void PrintTo(const Key& key, std::ostream* os);

namespace key_table {

using Keys = std::vector<Key>;

inline constexpr Key kCursor = kExtendedKey;
inline constexpr Key kOther = kExtendedKey;  // a key without a code of its own
inline constexpr Key kEsc{27, 0};

inline Key Char(char c) { return Key{static_cast<uint8_t>(c), 0}; }
inline Key F(uint8_t scan) { return Key{0, scan}; }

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
