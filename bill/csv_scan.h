// The scans the CSV reader and its cutter share: where a record ends
// (outside quotes), and line ends found eight bytes at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace bill {

// Eight bytes at a time: the high bit of each lane of `word` that holds the
// byte of `lanes`, exactly (no carry crosses a lane).
constexpr uint64_t kLows = 0x7f7f7f7f7f7f7f7f;
constexpr uint64_t kLineEnds = 0x0101010101010101 * '\n';
inline uint64_t LanesEqual(uint64_t word, uint64_t lanes) {
  const uint64_t x = word ^ lanes;
  return ~(((x & kLows) + kLows) | x | kLows);
}

inline int64_t CountLineEnds(const char* bytes, size_t size) {
  int64_t count = 0;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, sizeof(word));
    // One bit per lane, summed into the top lane by the multiplication
    // (std::popcount is a library call without the POPCNT instruction).
    count += static_cast<int64_t>(((LanesEqual(word, kLineEnds) >> 7) * 0x0101010101010101) >> 56);
  }
  for (; i < size; ++i) count += bytes[i] == '\n' ? 1 : 0;
  return count;
}

// Where a record ends, found by a scan that can go on over the next bytes
// of the same record when they arrive.
class RecordScan {
 public:
  // The index in `bytes` of the record's line end outside quotes, npos when
  // the bytes end first; then the next call goes on with the bytes after.
  size_t Over(const char* bytes, size_t size, char separator);

  int64_t inner_lines() const { return inner_lines_; }  // line ends within quotes
  bool in_quotes() const { return state_ == State::Quoted; }

 private:
  enum class State { FieldStart, Unquoted, Quoted, QuoteSeen };
  State state_ = State::FieldStart;
  int64_t inner_lines_ = 0;
};

inline size_t RecordScan::Over(const char* bytes, size_t size, char separator) {
  for (size_t i = 0; i < size; ++i) {
    const char c = bytes[i];
    switch (state_) {
      case State::FieldStart:
        if (c == '"') {
          state_ = State::Quoted;
          break;
        }
        [[fallthrough]];
      case State::Unquoted:
        if (c == '\n') return i;
        state_ = c == separator ? State::FieldStart : State::Unquoted;
        break;
      case State::Quoted:
        if (c == '"') {
          state_ = State::QuoteSeen;
        } else if (c == '\n') {
          ++inner_lines_;
        }
        break;
      case State::QuoteSeen:
        if (c == '"') {
          state_ = State::Quoted;
          break;
        }
        if (c == '\n') return i;
        state_ = c == separator ? State::FieldStart : State::Unquoted;
        break;
    }
  }
  return std::string_view::npos;
}

struct Extent {
  size_t end = std::string_view::npos;  // of the record's line end, npos when not yet read
  int64_t inner_lines = 0;              // line ends within quotes
  bool in_quotes = false;               // the bytes so far end within quotes
};

inline Extent FindEnd(const char* bytes, size_t size, char separator) {
  // Lines are short: a plain loop finds the end faster than a search call.
  size_t plain = 0;
  while (plain < size && bytes[plain] != '\n' && bytes[plain] != '"') ++plain;
  if (plain == size) return {};
  if (bytes[plain] == '\n') return {plain, 0, false};
  RecordScan scan;
  const size_t end = scan.Over(bytes, size, separator);
  return {end, scan.inner_lines(), scan.in_quotes()};
}

}  // namespace bill
