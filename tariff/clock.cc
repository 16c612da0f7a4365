// Reading the local date and time.
#include "tariff/clock.h"

#include <ctime>

namespace tariff {

// Takes the system's local time as one ClockReading and reduces readings to a date or a packed
// time of day. Each reader makes one query and turns a failed one into zeros, so a failure in
// ReadClockTime looks like midnight. A date and time that must match have to come from one
// reading.
ClockReading SystemClock::Query() {
  timespec now{};
  tm local{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0 || localtime_r(&now.tv_sec, &local) == nullptr) {
    return {};
  }
  ClockReading r;
  r.ok = true;
  // tm_year counts from 1900 and tm_mon from 0, so 96 and 1 become 1996 and 2.
  r.year = static_cast<uint16_t>(local.tm_year + 1900);
  r.month = static_cast<uint16_t>(local.tm_mon + 1);
  r.day = static_cast<uint16_t>(local.tm_mday);
  r.day_of_week = static_cast<uint16_t>(local.tm_wday);
  r.hours = static_cast<uint16_t>(local.tm_hour);
  r.minutes = static_cast<uint16_t>(local.tm_min);
  // A leap second (tm_sec 60) would not be a valid ClockTime; hold it at 59.
  r.seconds = static_cast<uint16_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
  r.hundredths = static_cast<uint16_t>(now.tv_nsec / 10'000'000);
  return r;
}

Date ReadDate(Clock& clock) {
  const ClockReading r = clock.Query();
  if (!r.ok) return {};
  return {r.year, r.month, r.day, r.day_of_week};
}

ClockTime ReadClockTime(Clock& clock) {
  const ClockReading r = clock.Query();
  if (!r.ok) return 0;
  return int32_t{r.hours} * 10000 + int32_t{r.minutes} * 100 + int32_t{r.seconds};
}

}  // namespace tariff
