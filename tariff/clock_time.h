// Clock values: a time of day or a span of time packed into one integer,
// hours * 10000 + minutes * 100 + seconds, and the texts the screens show
// for them. 240000 (24:00:00) marks the end of a day. All functions are
// pure; reading the clock lives in clock.h.
#pragma once

#include <cstdint>
#include <string>

namespace tariff {

using ClockTime = int32_t;

int16_t ClockHours(ClockTime t);
int16_t ClockMinutes(ClockTime t);
int16_t ClockSeconds(ClockTime t);

// later - earlier with one borrow (or carry) step for the seconds and one for
// the minutes. Exact for two times of one day with later not before earlier;
// a later time before the earlier one gives a negative value.
ClockTime ClockDifference(ClockTime later, ClockTime earlier);

// hours * 3600 + minutes * 60 + seconds, the fields taken as unsigned 16-bit.
int32_t ClockToSeconds(ClockTime t);

// The inverse of ClockToSeconds: `seconds` packed as hours, minutes and
// seconds; hours go past 23 for spans over a day (90061 gives 25:01:01).
// REQUIRES: 0 <= seconds < 214748 * 3600 (the hours still fit the packing).
ClockTime SecondsToClockTime(int32_t seconds);

// n in decimal, at least two digits with a leading zero: 7 -> "07", 1996 -> "1996".
std::string TwoDigits(uint16_t n);
// "HH:MM" and "HH:MM:SS"; 240000 gives "24:00" and "24:00:00".
std::string FormatHourMinute(ClockTime t);
std::string FormatHourMinuteSecond(ClockTime t);

}  // namespace tariff
