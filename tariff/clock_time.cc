// Clock values: field access, differences and texts.
#include "tariff/clock_time.h"

#include <cassert>

namespace tariff {

// Splits packed clock values into fields, subtracts them, converts them to and from seconds and
// writes them as text. Packed values cannot be subtracted as plain integers, because minutes and
// seconds wrap at 60, so ClockDifference works field by field. The formatters build on the same
// field access and on TwoDigits.
int16_t ClockHours(ClockTime t) { return static_cast<int16_t>(t / 10000); }
int16_t ClockMinutes(ClockTime t) { return static_cast<int16_t>((t % 10000) / 100); }
int16_t ClockSeconds(ClockTime t) { return static_cast<int16_t>(t % 100); }

ClockTime ClockDifference(ClockTime later, ClockTime earlier) {
  int16_t h = static_cast<int16_t>(ClockHours(later) - ClockHours(earlier));
  int16_t m = static_cast<int16_t>(ClockMinutes(later) - ClockMinutes(earlier));
  int16_t s = static_cast<int16_t>(ClockSeconds(later) - ClockSeconds(earlier));
  if (s >= 60) {
    ++m;
    s = static_cast<int16_t>(s - 60);
  } else if (s < 0) {
    --m;
    s = static_cast<int16_t>(s + 60);
  }
  // Minutes are settled after the seconds because a borrow changes them: 100000 less 95930 gives
  // 1, -59, -30, then 1, -60, 30, and finally 0, 0, 30.
  if (m >= 60) {
    ++h;
    m = static_cast<int16_t>(m - 60);
  } else if (m < 0) {
    --h;
    m = static_cast<int16_t>(m + 60);
  }
  return int32_t{h} * 10000 + int32_t{m} * 100 + s;
}

int32_t ClockToSeconds(ClockTime t) {
  const auto hours = static_cast<uint16_t>(ClockHours(t));
  const auto minutes = static_cast<uint16_t>(ClockMinutes(t));
  const auto seconds = static_cast<uint16_t>(ClockSeconds(t));
  return static_cast<int32_t>(uint32_t{hours} * 3600u + static_cast<uint16_t>(minutes * 60u) +
                              seconds);
}

ClockTime SecondsToClockTime(int32_t seconds) {
  // The upper bound keeps the packed result within 32 bits: the last hour allowed, 214747, packs
  // to at most 2147475959.
  assert(seconds >= 0 && seconds / 3600 < 214748);
  return seconds / 3600 * 10000 + seconds / 60 % 60 * 100 + seconds % 60;
}

std::string TwoDigits(uint16_t n) {
  std::string text = std::to_string(n);
  if (text.size() < 2) text.insert(0, 1, '0');
  return text;
}

std::string FormatHourMinute(ClockTime t) {
  return TwoDigits(static_cast<uint16_t>(ClockHours(t))) + ":" +
         TwoDigits(static_cast<uint16_t>(ClockMinutes(t)));
}

std::string FormatHourMinuteSecond(ClockTime t) {
  return FormatHourMinute(t) + ":" + TwoDigits(static_cast<uint16_t>(ClockSeconds(t)));
}

}  // namespace tariff
