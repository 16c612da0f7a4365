// The history of a test terminal.
#include "screens/recording_terminal.h"

#include <algorithm>
#include <iterator>

namespace screens {
namespace {

// Stamps every stored screen and every wait with the manual clock's local milliseconds and answers
// queries by searching those stamps. Times of day are put on the same scale by adding them to the
// midnight fixed at construction. Entries are appended in call order, so the search for a screen
// relies on the clock not being set back.
constexpr int64_t kMillisecondsPerDay = 86'400'000;

}  // namespace

RecordingTerminal::RecordingTerminal(console::FakeTerminal& fake, tariff::ManualClock& clock)
    : fake_(fake),
      clock_(clock),
      first_day_ms_(clock.LocalMilliseconds() - clock.LocalMilliseconds() % kMillisecondsPerDay) {}

void RecordingTerminal::Present(const console::Screen& screen) {
  fake_.Present(screen);
  // The console presents at every poll; only changes are worth keeping.
  if (shown_.empty() || shown_.back().screen != screen) {
    shown_.push_back({clock_.LocalMilliseconds(), screen});
  }
}

void RecordingTerminal::Wait(std::optional<console::Moment> until,
                             std::optional<std::chrono::milliseconds> timeout) {
  // Stamped before the wait is passed on, so the entry keeps the time it began even if the clock
  // moves meanwhile.
  waits_.push_back(clock_.LocalMilliseconds());
  fake_.Wait(until, timeout);
}

int64_t RecordingTerminal::LocalMilliseconds(int day_offset, tariff::ClockTime time) const {
  return first_day_ms_ + day_offset * kMillisecondsPerDay +
         int64_t{tariff::ClockToSeconds(time)} * 1000;
}

const console::Screen& RecordingTerminal::ShownAt(tariff::ClockTime time) const {
  return ShownAt(0, time);
}

const console::Screen& RecordingTerminal::ShownAt(int day_offset, tariff::ClockTime time) const {
  // For 101500 the end is 10:15:01.000: a screen stamped 10:15:00.999 still counts, one at the end
  // itself does not.
  const int64_t end = LocalMilliseconds(day_offset, time) + 1000;
  const auto after = std::find_if(shown_.begin(), shown_.end(),
                                  [end](const Shown& s) { return s.at_ms >= end; });
  // The reference points into shown_, so a later Present that stores a screen can invalidate it.
  return after == shown_.begin() ? blank_ : std::prev(after)->screen;
}

int RecordingTerminal::WaitsBetween(tariff::ClockTime from, tariff::ClockTime to) const {
  const int64_t begin = LocalMilliseconds(0, from);
  const int64_t end = LocalMilliseconds(0, to);
  return static_cast<int>(
      std::count_if(waits_.begin(), waits_.end(),
                    [begin, end](int64_t at) { return at >= begin && at < end; }));
}

}  // namespace screens
