// The scans the CSV reader and its cutter share: where a record ends
// (outside quotes), and line ends counted eight bytes at a time. A line
// ends at LF, at CRLF or at a CR alone, as Python's csv module and the
// spreadsheets read them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace bill {

// Eight bytes at a time: the high bit of each lane of `word` that holds the
// byte of `lanes`, exactly (no carry crosses a lane).
constexpr uint64_t kLows = 0x7f7f7f7f7f7f7f7f;
constexpr uint64_t kLaneOnes = 0x0101010101010101;
constexpr uint64_t kLineFeeds = kLaneOnes * '\n';
constexpr uint64_t kCarriageReturns = kLaneOnes * '\r';
inline uint64_t LanesEqual(uint64_t word, uint64_t lanes) {
  const uint64_t x = word ^ lanes;
  return ~(((x & kLows) + kLows) | x | kLows);
}

inline bool IsLineEndByte(char c) { return c == '\n' || c == '\r'; }

// The line ends in `bytes`, a CRLF once. REQUIRES: `bytes` does not begin
// with the LF of a CRLF whose CR comes before it.
inline int64_t CountLineEnds(const char* bytes, size_t size) {
  int64_t count = 0;
  size_t i = 0;
  uint64_t cr_before = 0;  // the high bit of lane 0 when the byte before the word is a CR
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, sizeof(word));
    const uint64_t crs = LanesEqual(word, kCarriageReturns);
    // The LF of a CRLF is no line end of its own: the CR in the lane below
    // (or before the word) counts for both.
    const uint64_t ends = crs | (LanesEqual(word, kLineFeeds) & ~((crs << 8) | cr_before));
    cr_before = (crs >> 56) & 0x80;
    // One bit per lane, summed into the top lane by the multiplication
    // (std::popcount is a library call without the POPCNT instruction).
    count += static_cast<int64_t>(((ends >> 7) * kLaneOnes) >> 56);
  }
  for (; i < size; ++i) {
    if (bytes[i] == '\r' || (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))) ++count;
  }
  return count;
}

// Where a record ends, found by a scan that can go on over the next bytes
// of the same record when they arrive. A quote opens a quoted field only
// at the start of a field; anywhere else it is text.
class RecordScan {
 public:
  // The index in `bytes` of the record's line end (its CR or LF) outside
  // quotes, npos when the bytes end first; then the next call goes on with
  // the bytes after.
  size_t Over(const char* bytes, size_t size, char separator);

  int64_t inner_lines() const { return inner_lines_; }  // line ends within quotes
  bool in_quotes() const { return state_ == State::Quoted; }
  // The separators outside quotes so far.
  int64_t separators() const { return separators_; }

 private:
  enum class State { FieldStart, Unquoted, Quoted, QuoteSeen };
  State state_ = State::FieldStart;
  bool after_cr_ = false;  // within quotes, the byte before was a CR
  int64_t inner_lines_ = 0;
  int64_t separators_ = 0;
};

inline size_t RecordScan::Over(const char* bytes, size_t size, char separator) {
  for (size_t i = 0; i < size; ++i) {
    const char c = bytes[i];
    switch (state_) {
      // A quote opens a quoted field at a field's start, and after a
      // closing quote it is the first of a doubled one: inside quotes again.
      case State::FieldStart:
      case State::QuoteSeen:
        if (c == '"') {
          state_ = State::Quoted;
          after_cr_ = false;
          break;
        }
        [[fallthrough]];
      case State::Unquoted:
        if (IsLineEndByte(c)) return i;
        if (c == separator) {
          ++separators_;
          state_ = State::FieldStart;
        } else {
          state_ = State::Unquoted;
        }
        break;
      case State::Quoted:
        if (c == '"') {
          state_ = State::QuoteSeen;
        } else if (c == '\r' || (c == '\n' && !after_cr_)) {
          ++inner_lines_;
        }
        after_cr_ = c == '\r';
        break;
    }
  }
  return std::string_view::npos;
}

struct Extent {
  size_t end = std::string_view::npos;  // of the record's line end (its CR or LF), npos when not yet read
  int64_t inner_lines = 0;              // line ends within quotes
  bool in_quotes = false;               // the bytes so far end within quotes
};

inline Extent FindEnd(const char* bytes, size_t size, char separator) {
  // Lines are short: a plain loop finds the end faster than a search call.
  size_t plain = 0;
  while (plain < size && !IsLineEndByte(bytes[plain]) && bytes[plain] != '"') ++plain;
  if (plain == size) return {};
  if (bytes[plain] != '"') return {plain, 0, false};
  RecordScan scan;
  const size_t end = scan.Over(bytes, size, separator);
  return {end, scan.inner_lines(), scan.in_quotes()};
}

}  // namespace bill
