// Dates and times as the JSON answers write them: ISO 8601 local time,
// "1996-02-05", "17:55:00", and a moment with its offset from UTC where it
// is known, "1996-02-05T17:55:00+01:00".
#pragma once

#include <string>

#include "answers/local_date_time.h"
#include "tariff/calendar.h"
#include "tariff/clock_time.h"

namespace answers {

std::string IsoDate(const tariff::Date& date);
// HH:MM:SS; 24:00:00 stays as it is.
std::string IsoTime(tariff::ClockTime time);
std::string IsoDateTime(const tariff::Date& date, tariff::ClockTime time);
// With the offset, "+01:00", where `t` has one.
std::string IsoDateTime(const LocalDateTime& t);

}  // namespace answers
