// The terminal fake of the tests and its history.
#include "testing/fake_terminal.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace test_support {
namespace {

// Everything here hangs on the shared ManualClock. Scripted bytes sit in scripted_ under their
// local millisecond until Deliver moves the due ones to available_, which ReadAvailable empties.
// Wait and Sleep move time through AdvanceTo, which delivers again once the clock has moved.
// Present and Wait log screens and wait starts with the clock's milliseconds, and ShownAt and
// WaitsBetween search those logs afterwards.
constexpr int64_t kMillisecondsPerDay = 86'400'000;

// A program that reads this often without ever waiting would spin for ever
// on a clock that only waits move.
constexpr long kMaxReadsWithoutWait = 1'000'000;

}  // namespace

// Rounds the clock down to midnight: built at 10:30:00, first_day_ms_ lies 37,800,000 ms before
// the clock.
FakeTerminal::FakeTerminal(ManualClock& clock)
    : clock_(clock),
      first_day_ms_(clock.LocalMilliseconds() - clock.LocalMilliseconds() % kMillisecondsPerDay) {}

void FakeTerminal::Type(std::string_view bytes) { available_.append(bytes); }

void FakeTerminal::TypeAfter(std::chrono::milliseconds delay, std::string_view bytes) {
  TypeAtLocalMilliseconds(clock_.LocalMilliseconds() + delay.count(), bytes);
}

void FakeTerminal::TypeAt(dates::ClockTime time, std::string_view bytes) {
  const int64_t now = clock_.LocalMilliseconds();
  const int64_t day_start = now - now % kMillisecondsPerDay;
  TypeAtLocalMilliseconds(day_start + int64_t{dates::ClockToSeconds(time)} * 1000, bytes);
}

void FakeTerminal::TypeAtLocalMilliseconds(int64_t local_ms, std::string_view bytes) {
  // Entries with the same moment keep the order in which they were added, so keys typed for one
  // instant arrive in sequence.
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
  // A target that is not ahead leaves the clock alone and skips the hook too, so Sleep of zero
  // does not count as an advance.
  if (local_ms <= clock_.LocalMilliseconds()) return;
  clock_.SetLocalMilliseconds(local_ms);
  // The hook runs before Deliver because it may move the clock again; which bytes are due depends
  // on where it leaves the clock.
  if (on_advance_) on_advance_(clock_);
  Deliver();
}

void FakeTerminal::Present(const console::Screen& screen) {
  presented_ = screen;
  ++presents_;
  // The console presents at every poll; only changes are worth keeping.
  if (shown_.empty() || shown_.back().screen != screen) {
    shown_.push_back({clock_.LocalMilliseconds(), screen});
  }
}

std::string FakeTerminal::ReadAvailable() {
  if (++reads_since_wait_ > kMaxReadsWithoutWait) {
    throw std::logic_error("FakeTerminal: the program polls without ever waiting");
  }
  Deliver();
  return std::exchange(available_, std::string());
}

void FakeTerminal::BeginWait() {
  reads_since_wait_ = 0;
  presented_at_last_wait_ = presented_;
}

void FakeTerminal::Wait(std::optional<console::Deadline> until,
                        std::optional<std::chrono::milliseconds> timeout) {
  ++waits_;
  wait_starts_.push_back(clock_.LocalMilliseconds());
  BeginWait();
  // The test may have moved the clock itself since the last delivery, so due bytes are collected
  // before deciding whether to wait.
  Deliver();
  if (!available_.empty()) return;

  const int64_t now = clock_.LocalMilliseconds();
  std::optional<int64_t> end;
  const auto candidate = [&end](int64_t at) { end = end ? std::min(*end, at) : at; };
  if (!scripted_.empty()) candidate(scripted_.begin()->first);
  // The clock's local milliseconds are its readings' instants.
  if (until) {
    candidate(std::chrono::duration_cast<std::chrono::milliseconds>(until->time_since_epoch())
                  .count());
  }
  // A negative timeout counts as zero. With a deadline 600 ms ahead and a timeout of 40 ms, end
  // becomes now + 40.
  if (timeout) candidate(now + std::max<int64_t>(timeout->count(), 0));
  if (!end) throw std::logic_error("FakeTerminal: wait would never end");
  AdvanceTo(*end);
}

void FakeTerminal::Sleep(std::chrono::milliseconds duration) {
  ++sleeps_;
  slept_ += duration;
  BeginWait();
  // Unlike Wait, this runs its full duration even when bytes are readable, and it leaves no entry
  // in wait_starts_.
  AdvanceTo(clock_.LocalMilliseconds() + duration.count());
}

bool FakeTerminal::RaiseSignalForKey(uint8_t character) {
  if (signal_keys_.find(static_cast<char>(character)) == std::string::npos) return false;
  raised_.push_back(static_cast<char>(character));
  return true;
}

int64_t FakeTerminal::LocalMilliseconds(int day_offset, dates::ClockTime time) const {
  return first_day_ms_ + day_offset * kMillisecondsPerDay +
         int64_t{dates::ClockToSeconds(time)} * 1000;
}

const console::Screen& FakeTerminal::ShownAt(int day_offset, dates::ClockTime time) const {
  // For 103005 the bound is 10:30:06.000, exclusive, so a screen presented at 10:30:05.999 still
  // counts.
  const int64_t end = LocalMilliseconds(day_offset, time) + 1000;
  // A linear search, since a clock set back leaves shown_ out of time order; the first entry at or
  // past the bound ends it.
  const auto after = std::find_if(shown_.begin(), shown_.end(),
                                  [end](const Shown& s) { return s.at_ms >= end; });
  return after == shown_.begin() ? blank_ : std::prev(after)->screen;
}

int FakeTerminal::WaitsBetween(dates::ClockTime from, dates::ClockTime to) const {
  // Both bounds lie on the first day, so waits on later days are not counted.
  const int64_t begin = LocalMilliseconds(0, from);
  const int64_t end = LocalMilliseconds(0, to);
  return static_cast<int>(
      std::count_if(wait_starts_.begin(), wait_starts_.end(),
                    [begin, end](int64_t at) { return at >= begin && at < end; }));
}

}  // namespace test_support
