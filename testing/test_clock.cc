// Clocks for tests.
#include "testing/test_clock.h"

#include "dates/calendar_day.h"

namespace test_support {
namespace {

using std::chrono::days;
using std::chrono::sys_days;

// Adds the seconds since midnight to whole days since 1970. For 5 February 1996 at 101500 that is
// day 9531 and 36900 seconds, giving 823,515,300,000.
int64_t MillisecondsOf(int year, unsigned month, unsigned day, dates::ClockTime time) {
  const int64_t day_number = dates::EpochDays(year, static_cast<int>(month), static_cast<int>(day))
                                 .time_since_epoch()
                                 .count();
  const int64_t seconds = dates::ClockToSeconds(time);
  return (day_number * 86400 + seconds) * 1000;
}

}  // namespace

dates::ClockTime ReadClockTime(dates::Clock& clock) { return dates::TimeOfReading(clock.Query()); }

dates::ClockReading ReadingAt(int year, unsigned month, unsigned day, dates::ClockTime time,
                              uint16_t hundredths) {
  dates::ClockReading r;
  r.ok = true;
  r.date = {static_cast<uint16_t>(year), static_cast<uint16_t>(month), static_cast<uint16_t>(day)};
  r.hours = static_cast<uint16_t>(dates::ClockHours(time));
  r.minutes = static_cast<uint16_t>(dates::ClockMinutes(time));
  r.seconds = static_cast<uint16_t>(dates::ClockSeconds(time));
  r.hundredths = hundredths;
  // The test clocks keep no time zone: their local time is the system's.
  r.taken_at = dates::SystemTime{
      std::chrono::milliseconds{MillisecondsOf(year, month, day, time) + int64_t{hundredths} * 10}};
  return r;
}

ScriptedClock ScriptedClock::Times(const std::vector<dates::ClockTime>& times) {
  std::vector<dates::ClockReading> readings;
  for (const dates::ClockTime t : times) readings.push_back(ReadingAt(1996, 2, 5, t));
  return ScriptedClock(std::move(readings));
}

dates::ClockReading ScriptedClock::Query() {
  // Queries past the end stay on the last reading. For an empty list the subtraction wraps round,
  // but the check for empty below keeps that index from being used.
  const size_t i = queries_ < readings_.size() ? queries_ : readings_.size() - 1;
  ++queries_;
  // SteadyMilliseconds falls back on `last_`, so each answer is kept here.
  last_ = readings_.empty() ? dates::ClockReading{} : readings_[i];
  return last_;
}

int64_t ScriptedClock::SteadyMilliseconds() {
  const size_t i = steady_queries_;
  ++steady_queries_;
  // The index stops at the last entry, so a script of 7 and 9 answers 9 from the second call on.
  if (!steady_.empty()) return steady_[i < steady_.size() ? i : steady_.size() - 1];
  // Derived from the last answer without a new query, so `queries_` does not change. A reading of
  // 101501 with 50 hundredths gives 36,901,500.
  return int64_t{dates::ClockToSeconds(dates::TimeOfReading(last_))} * 1000 + last_.hundredths * 10;
}

ManualClock::ManualClock(int year, unsigned month, unsigned day, dates::ClockTime time) {
  // Set touches only the wall clock, so the steady clock starts at 0.
  Set(year, month, day, time);
}

void ManualClock::Set(int year, unsigned month, unsigned day, dates::ClockTime time) {
  now_ms_ = MillisecondsOf(year, month, day, time);
}

void ManualClock::SetTime(dates::ClockTime time) {
  // Cutting back to midnight keeps the date and drops any fraction of a second.
  const int64_t day_start = now_ms_ - now_ms_ % 86'400'000;
  now_ms_ = day_start + int64_t{dates::ClockToSeconds(time)} * 1000;
}

void ManualClock::Advance(std::chrono::milliseconds step) {
  now_ms_ += step.count();
  steady_ms_ += step.count();
}

dates::ClockReading ManualClock::Query() {
  const int64_t taken_ms = now_ms_;
  // The reading holds the moment it began; the query's cost passes after.
  Advance(query_cost_);
  dates::ClockReading reading;
  // A failing query has already let its cost pass, and it still reports the moment it was taken;
  // the other fields keep their defaults.
  if (!failing_) {
    const int64_t day_number = taken_ms / 86'400'000;
    const int64_t ms_of_day = taken_ms % 86'400'000;
    const std::chrono::year_month_day date{sys_days{days{day_number}}};
    const dates::ClockTime time = dates::SecondsToClockTime(static_cast<int32_t>(ms_of_day / 1000));
    reading = ReadingAt(int{date.year()}, unsigned{date.month()}, unsigned{date.day()}, time,
                        static_cast<uint16_t>(ms_of_day % 1000 / 10));
  }
  // Replaces the instant from ReadingAt, which is exact only to hundredths: 567 ms would come back
  // as 560.
  reading.taken_at = dates::SystemTime{std::chrono::milliseconds{taken_ms}};
  return reading;
}

}  // namespace test_support
