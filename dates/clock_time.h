// Clock values: a time of day or a span of time packed into one integer,
// hours * 10000 + minutes * 100 + seconds, and the texts the screens show
// for them. 240000 (24:00:00) marks the end of a day. All functions are
// pure; reading the clock lives in clock.h.
//
// The packing keeps a time readable as it is written (103015 is 10:30:15),
// and two times of one day compare as plain integers, which is all the
// schedule needs; arithmetic on spans goes through ClockToSeconds.
#pragma once

#include <cstdint>
#include <string>

namespace dates {

using ClockTime = int32_t;

int16_t ClockHours(ClockTime t);
int16_t ClockMinutes(ClockTime t);
int16_t ClockSeconds(ClockTime t);

// hours * 3600 + minutes * 60 + seconds. The fields are taken as unsigned
// 16-bit values, as the platform's time query delivers them, so a negative
// field (never made by the program) wraps instead of subtracting; the hours
// of a span up to 65535 still convert exactly.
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

}  // namespace dates
