// Clock values: field access, conversion to seconds and texts.
#include "dates/clock_time.h"

#include <cassert>

namespace dates {

// The digits of a ClockTime read HHMMSS: 175530 is 17:55:30, and dividing by 10000 leaves the 17.
int16_t ClockHours(ClockTime t) { return static_cast<int16_t>(t / 10000); }
int16_t ClockMinutes(ClockTime t) { return static_cast<int16_t>((t % 10000) / 100); }
int16_t ClockSeconds(ClockTime t) { return static_cast<int16_t>(t % 100); }

int32_t ClockToSeconds(ClockTime t) {
  const auto hours = static_cast<uint16_t>(ClockHours(t));
  const auto minutes = static_cast<uint16_t>(ClockMinutes(t));
  const auto seconds = static_cast<uint16_t>(ClockSeconds(t));
  return static_cast<int32_t>(uint32_t{hours} * 3600u + static_cast<uint16_t>(minutes * 60u) +
                              seconds);
}

ClockTime SecondsToClockTime(int32_t seconds) {
  // The hour bound keeps the result within int32_t, as 214748 hours and 59:59 would exceed it.
  assert(seconds >= 0 && seconds / 3600 < 214748);
  // Hours don't wrap at 24: 90000 seconds become 250000, which is 25:00:00.
  return seconds / 3600 * 10000 + seconds / 60 % 60 * 100 + seconds % 60;
}

// Pads 5 to "05"; a number above 99 keeps all its digits.
std::string TwoDigits(uint16_t n) {
  std::string text = std::to_string(n);
  if (text.size() < 2) text.insert(0, 1, '0');
  return text;
}

// Seconds are dropped, not rounded: 175559 gives "17:55".
std::string FormatHourMinute(ClockTime t) {
  return TwoDigits(static_cast<uint16_t>(ClockHours(t))) + ":" +
         TwoDigits(static_cast<uint16_t>(ClockMinutes(t)));
}

std::string FormatHourMinuteSecond(ClockTime t) {
  return FormatHourMinute(t) + ":" + TwoDigits(static_cast<uint16_t>(ClockSeconds(t)));
}

}  // namespace dates
