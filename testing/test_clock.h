// Clocks for tests. ScriptedClock answers from a list, one reading per
// query, the last one repeated; ManualClock holds a local date and time that
// the test sets and moves on, and may take time for each query as a slow
// system clock does. Both drive the steady clock too: time that passes
// moves it, setting the wall clock does not. Neither keeps a time zone: a
// reading's local time is its instant (taken_at) read as UTC.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "dates/clock.h"

namespace test_support {

// A successful reading of the given date (day of week derived) and time,
// taken at that local time read as UTC.
dates::ClockReading ReadingAt(int year, unsigned month, unsigned day, dates::ClockTime time,
                              uint16_t hundredths = 0);

// The time of day of one query of `clock`, hundredths dropped; 0 when the
// query fails.
dates::ClockTime ReadClockTime(dates::Clock& clock);

class ScriptedClock final : public dates::Clock {
 public:
  explicit ScriptedClock(std::vector<dates::ClockReading> readings)
      : readings_(std::move(readings)) {}
  // Readings of the time of day only, all on Monday 5 February 1996.
  static ScriptedClock Times(const std::vector<dates::ClockTime>& times);

  dates::ClockReading Query() override;
  // The next of the scripted steady readings, the last one repeated; without
  // a script, the time of day of the last wall reading answered, in
  // milliseconds, as if the wall clock had never been set.
  int64_t SteadyMilliseconds() override;
  void ScriptSteady(std::vector<int64_t> milliseconds) { steady_ = std::move(milliseconds); }

  size_t queries() const { return queries_; }  // wall-clock queries only
  size_t steady_queries() const { return steady_queries_; }

 private:
  std::vector<dates::ClockReading> readings_;
  std::vector<int64_t> steady_;
  size_t queries_ = 0;
  size_t steady_queries_ = 0;
  dates::ClockReading last_{};
};

class ManualClock final : public dates::Clock {
 public:
  ManualClock(int year, unsigned month, unsigned day, dates::ClockTime time);

  dates::ClockReading Query() override;
  int64_t SteadyMilliseconds() override { return steady_ms_; }

  // Setting the wall clock: the steady clock stays where it is.
  void Set(int year, unsigned month, unsigned day, dates::ClockTime time);
  void SetTime(dates::ClockTime time);  // same day
  // Time passing: both clocks move on.
  void Advance(std::chrono::milliseconds step);
  void SetFailing(bool failing) { failing_ = failing; }
  // Each query from now on lets `cost` pass after the moment it reads, as a
  // clock does whose reading is slow: two readings are `cost` apart.
  void SetQueryCost(std::chrono::milliseconds cost) { query_cost_ = cost; }

  // The local time as milliseconds since 1970-01-01 00:00 of the clock's
  // own calendar; fakes of the terminal wait compute deadlines from it.
  int64_t LocalMilliseconds() const { return now_ms_; }
  // A later `ms` is time passing and moves the steady clock along; an
  // earlier one is the wall clock set back.
  void SetLocalMilliseconds(int64_t ms) {
    if (ms > now_ms_) steady_ms_ += ms - now_ms_;
    now_ms_ = ms;
  }

 private:
  int64_t now_ms_ = 0;
  int64_t steady_ms_ = 0;
  std::chrono::milliseconds query_cost_{0};
  bool failing_ = false;
};

}  // namespace test_support
