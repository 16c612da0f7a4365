// Reading the local date and time, and the steady clock.
#include "dates/clock.h"

#include "dates/calendar_day.h"
#include "platform/steady_clock.h"

namespace dates {

SystemTime InstantOf(std::time_t seconds, long nanoseconds) {
  // The system clock's time points span some 292 years either side of
  // 1970; the dates of an answer may lie further out, and hold at its ends.
  constexpr std::time_t kLimit =
      std::chrono::duration_cast<std::chrono::seconds>(SystemTime::duration::max()).count() - 1;
  if (seconds >= kLimit) return SystemTime::max();
  if (seconds <= -kLimit) return SystemTime::min();
  return SystemTime{std::chrono::duration_cast<SystemTime::duration>(
      std::chrono::seconds{seconds} + std::chrono::nanoseconds{nanoseconds})};
}

ClockReading LocalReading(std::time_t seconds, long nanoseconds) {
  ClockReading r;
  r.taken_at = InstantOf(seconds, nanoseconds);
  tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return r;
  r.ok = true;
  r.date = {static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint16_t>(local.tm_mon + 1),
            static_cast<uint16_t>(local.tm_mday)};
  r.hours = static_cast<uint16_t>(local.tm_hour);
  r.minutes = static_cast<uint16_t>(local.tm_min);
  // A leap second (tm_sec 60) would not be a valid ClockTime; hold it at 59.
  r.seconds = static_cast<uint16_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
  r.hundredths = static_cast<uint16_t>(nanoseconds / 10'000'000);
  r.utc_offset = UtcOffsetOf(local, seconds);
  return r;
}

ClockReading SystemClock::Query() {
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) return {};
  return LocalReading(now.tv_sec, now.tv_nsec);
}

int64_t SystemClock::SteadyMilliseconds() {
  const timespec now = platform::SteadyClockNow();
  return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
}

SystemTime NextSecondAfter(const ClockReading& reading) {
  return std::chrono::floor<std::chrono::seconds>(reading.taken_at) + std::chrono::seconds{1};
}

SystemTime NextMinuteAfter(const ClockReading& reading) {
  const int seconds_left = reading.ok ? 60 - int{reading.seconds} : 60;
  return std::chrono::floor<std::chrono::seconds>(reading.taken_at) +
         std::chrono::seconds{seconds_left};
}

CalendarDay DateOfReading(const ClockReading& r) {
  if (!r.ok) return {};
  return r.date;
}

CalendarDay ReadDate(Clock& clock) { return DateOfReading(clock.Query()); }

ClockTime TimeOfReading(const ClockReading& r) {
  if (!r.ok) return 0;
  return int32_t{r.hours} * 10000 + int32_t{r.minutes} * 100 + int32_t{r.seconds};
}

}  // namespace dates
