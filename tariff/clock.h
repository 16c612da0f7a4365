// The clock seam: the local date and time of day as one query with a success
// flag. Production asks the system; tests script the readings. ReadDate and
// ReadClockTime each make a query of their own and cache nothing.
#pragma once

#include <cstdint>

#include "tariff/clock_time.h"

namespace tariff {

// One answer of the platform's date-and-time query. When ok is false the
// other fields are not to be read.
struct ClockReading {
  bool ok = false;
  uint16_t year = 0, month = 0, day = 0;
  uint16_t day_of_week = 0;  // 0 Sunday .. 6 Saturday
  uint16_t hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual ClockReading Query() = 0;
};

// The local date and time of the machine (its time zone, TZ).
class SystemClock final : public Clock {
 public:
  ClockReading Query() override;
};

struct Date {
  uint16_t year = 0, month = 0, day = 0;
  uint16_t day_of_week = 0;  // 0 Sunday .. 6 Saturday
  bool operator==(const Date&) const = default;
};

// The date of one query; all zeros (a Sunday) when the query fails.
Date ReadDate(Clock& clock);
// The time of day of one query, hundredths dropped; 0 when the query fails.
ClockTime ReadClockTime(Clock& clock);

}  // namespace tariff
