// The console's screen: 25 rows of 80 cells, each one code page 437
// character and one PC text attribute (bits 0-3 foreground, 4-6 background,
// 7 blink). Positions are 1-based, column first.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>

namespace console {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;

// The parts of an attribute.
inline constexpr uint8_t kForegroundBits = 0x0F;
inline constexpr uint8_t kBackgroundBits = 0x70;
inline constexpr int kBackgroundShift = 4;
inline constexpr uint8_t kBlinkBit = 0x80;

constexpr int ForegroundOf(uint8_t attribute) { return attribute & kForegroundBits; }
constexpr int BackgroundOf(uint8_t attribute) {
  return (attribute & kBackgroundBits) >> kBackgroundShift;
}
constexpr bool BlinksIn(uint8_t attribute) { return (attribute & kBlinkBit) != 0; }

inline constexpr uint8_t kColorNormal = 7;
inline constexpr uint8_t kColorHighlight = 14;
inline constexpr uint8_t kColorBright = 15;
inline constexpr uint8_t kColorWarning = 12;

struct Cell {
  uint8_t character = ' ';
  uint8_t attribute = kColorNormal;
  bool operator==(const Cell&) const = default;
};

struct Screen {
  std::array<Cell, kColumns * kRows> cells{};

  // REQUIRES: 1 <= column <= 80, 1 <= row <= 25.
  Cell& At(int column, int row) {
    assert(column >= 1 && column <= kColumns && row >= 1 && row <= kRows);
    return cells[static_cast<size_t>((row - 1) * kColumns + (column - 1))];
  }
  const Cell& At(int column, int row) const {
    assert(column >= 1 && column <= kColumns && row >= 1 && row <= kRows);
    return cells[static_cast<size_t>((row - 1) * kColumns + (column - 1))];
  }
  bool operator==(const Screen&) const = default;
};

}  // namespace console
