// Clocks for tests. ScriptedClock answers from a list, one reading per
// query, the last one repeated; ManualClock holds a local date and time that
// the test sets and moves on.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "tariff/clock.h"

namespace tariff {

// A successful reading of the given date (day of week derived) and time.
ClockReading ReadingAt(int year, unsigned month, unsigned day, ClockTime time,
                       uint16_t hundredths = 0);

class ScriptedClock final : public Clock {
 public:
  explicit ScriptedClock(std::vector<ClockReading> readings) : readings_(std::move(readings)) {}
  // Readings of the time of day only, all on Monday 5 February 1996.
  static ScriptedClock Times(const std::vector<ClockTime>& times);

  ClockReading Query() override;
  size_t queries() const { return queries_; }

 private:
  std::vector<ClockReading> readings_;
  size_t queries_ = 0;
};

class ManualClock final : public Clock {
 public:
  ManualClock(int year, unsigned month, unsigned day, ClockTime time);

  ClockReading Query() override;

  void Set(int year, unsigned month, unsigned day, ClockTime time);
  void SetTime(ClockTime time);  // same day
  void Advance(std::chrono::milliseconds step);
  void SetFailing(bool failing) { failing_ = failing; }

  // The local time as milliseconds since 1970-01-01 00:00 of the clock's
  // own calendar; fakes of the terminal wait compute deadlines from it.
  int64_t LocalMilliseconds() const { return now_ms_; }
  void SetLocalMilliseconds(int64_t ms) { now_ms_ = ms; }

 private:
  int64_t now_ms_ = 0;
  bool failing_ = false;
};

}  // namespace tariff
