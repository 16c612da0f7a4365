// The terminal fake of the tests and the fixture texts of screens.
#include "console/fake_terminal.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "console/cp437.h"

namespace console {
namespace {

constexpr int64_t kMillisecondsPerDay = 86'400'000;

// A program that reads this often without ever waiting would spin for ever
// on a clock that only waits move.
constexpr long kMaxReadsWithoutWait = 1'000'000;

// The result is strictly later than `now`, even on a boundary: with step 60,000, 60,000 gives
// 120,000 and 61,500 also gives 120,000. A wait for the next second or minute therefore moves the
// clock on.
int64_t NextMultiple(int64_t now, int64_t step) { return (now / step + 1) * step; }

}  // namespace

void FakeTerminal::Type(std::string_view bytes) { available_.append(bytes); }

void FakeTerminal::TypeAfter(std::chrono::milliseconds delay, std::string_view bytes) {
  TypeAtLocalMilliseconds(clock_.LocalMilliseconds() + delay.count(), bytes);
}

void FakeTerminal::TypeAt(tariff::ClockTime time, std::string_view bytes) {
  const int64_t now = clock_.LocalMilliseconds();
  // Cuts the time back to local midnight: 86,405,000 less its remainder 5,000 gives 86,400,000.
  const int64_t day_start = now - now % kMillisecondsPerDay;
  TypeAtLocalMilliseconds(day_start + int64_t{tariff::ClockToSeconds(time)} * 1000, bytes);
}

void FakeTerminal::TypeAtLocalMilliseconds(int64_t local_ms, std::string_view bytes) {
  // A multimap keeps equal keys in insertion order, so bytes scripted for the same millisecond are
  // read in the order they were typed.
  scripted_.emplace(local_ms, std::string(bytes));
  Deliver();
}

void FakeTerminal::Deliver() {
  const int64_t now = clock_.LocalMilliseconds();
  while (!scripted_.empty() && scripted_.begin()->first <= now) {
    available_ += scripted_.begin()->second;
    scripted_.erase(scripted_.begin());
  }
}

void FakeTerminal::AdvanceTo(int64_t local_ms) {
  // A zero or negative step ends here, so the hook does not run for it.
  if (local_ms <= clock_.LocalMilliseconds()) return;
  clock_.SetLocalMilliseconds(local_ms);
  // The hook runs before delivery, so what falls due is judged by the clock as the hook leaves it;
  // set back, it keeps later bytes scripted.
  if (on_advance_) on_advance_(clock_);
  Deliver();
}

void FakeTerminal::Present(const Screen& screen) {
  presented_ = screen;
  ++presents_;
}

std::string FakeTerminal::ReadAvailable() {
  if (++reads_since_wait_ > kMaxReadsWithoutWait) {
    throw std::logic_error("FakeTerminal: the program polls without ever waiting");
  }
  // The test holds the same clock and may have moved it outside Wait and Sleep, so due bytes are
  // collected here too.
  Deliver();
  return std::exchange(available_, std::string());
}

void FakeTerminal::BeginWait() {
  reads_since_wait_ = 0;
  // Copied before the clock moves, as the hook or later code may present another screen.
  presented_at_last_wait_ = presented_;
}

void FakeTerminal::Wait(std::optional<Moment> until,
                        std::optional<std::chrono::milliseconds> timeout) {
  ++waits_;
  BeginWait();
  Deliver();
  // Input ends the wait with the clock unmoved, though the call still counts in `waits_`.
  if (!available_.empty()) return;

  const int64_t now = clock_.LocalMilliseconds();
  std::optional<int64_t> end;
  // Keeps the earliest end: at 10,300, bytes scripted for 12,000, NextSecond (11,000) and a
  // timeout of 500 (10,800) give 10,800.
  const auto candidate = [&end](int64_t at) { end = end ? std::min(*end, at) : at; };
  if (!scripted_.empty()) candidate(scripted_.begin()->first);
  if (until == Moment::NextSecond) candidate(NextMultiple(now, 1000));
  if (until == Moment::NextMinute) candidate(NextMultiple(now, 60'000));
  // A negative timeout counts as zero, which ends the wait at `now`.
  if (timeout) candidate(now + std::max<int64_t>(timeout->count(), 0));
  if (!end) throw std::logic_error("FakeTerminal: wait would never end");
  AdvanceTo(*end);
}

void FakeTerminal::Sleep(std::chrono::milliseconds duration) {
  ++sleeps_;
  slept_ += duration;
  BeginWait();
  // Unlike Wait, input does not shorten this; bytes falling due meanwhile become readable at the
  // end.
  AdvanceTo(clock_.LocalMilliseconds() + duration.count());
}

std::string RowText(const Screen& screen, int row) {
  std::string line;
  for (int column = 1; column <= kColumns; ++column) line += ToUtf8(screen.At(column, row).character);
  return line;
}

std::string ScreenText(const Screen& screen) {
  std::string text;
  for (int row = 1; row <= kRows; ++row) {
    if (row > 1) text.push_back('\n');
    text += RowText(screen, row);
  }
  return text;
}

std::string ColourMap(const Screen& screen) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string map;
  for (int row = 1; row <= kRows; ++row) {
    if (row > 1) map.push_back('\n');
    for (int column = 1; column <= kColumns; ++column) {
      const uint8_t attribute = screen.At(column, row).attribute;
      // The high four bits decide first: 0x0E gives 'E', but 0x1E gives '*'.
      map.push_back((attribute & 0xF0) != 0 ? '*' : kHex[attribute & 0x0F]);
    }
  }
  return map;
}

}  // namespace console
