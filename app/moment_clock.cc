// Clocks at a chosen moment.
#include "app/moment_clock.h"

#include <cstdint>

namespace app {

// Breaks a time_t down into local calendar fields with localtime_r. ShiftedClock::Query adds its
// offset before this conversion, so summer time follows the shifted moment, not the present one.
// If either system call fails, the reading is returned without ok being set here.
tariff::ClockReading LocalReading(std::time_t seconds, long nanoseconds) {
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return {};
  tariff::ClockReading r;
  r.ok = true;
  r.year = static_cast<uint16_t>(local.tm_year + 1900);
  r.month = static_cast<uint16_t>(local.tm_mon + 1);
  r.day = static_cast<uint16_t>(local.tm_mday);
  r.day_of_week = static_cast<uint16_t>(local.tm_wday);
  r.hours = static_cast<uint16_t>(local.tm_hour);
  r.minutes = static_cast<uint16_t>(local.tm_min);
  // tm_sec can be 60 in a leap second; it is held at 59.
  r.seconds = static_cast<uint16_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
  r.hundredths = static_cast<uint16_t>(nanoseconds / 10'000'000);
  return r;
}

tariff::ClockReading ShiftedClock::Query() {
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) return {};
  return LocalReading(now.tv_sec + static_cast<std::time_t>(offset_.count()), now.tv_nsec);
}

}  // namespace app
