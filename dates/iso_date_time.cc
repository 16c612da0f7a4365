// Writing dates and times in ISO 8601.
#include "dates/iso_date_time.h"

#include <cstdint>

#include "dates/utc_offset_text.h"

namespace dates {

std::string IsoDate(const CalendarDay& date) {
  // TwoDigits pads to two places only, so the year goes in as two halves: 999 gives "09" and "99",
  // hence "0999".
  return TwoDigits(static_cast<uint16_t>(date.year / 100)) +
         TwoDigits(static_cast<uint16_t>(date.year % 100)) + "-" +
         TwoDigits(date.month) + "-" + TwoDigits(date.day);
}

std::string IsoTime(ClockTime time) { return FormatHourMinuteSecond(time); }

std::string IsoDateTime(const CalendarDay& date, ClockTime time) {
  return IsoDate(date) + "T" + IsoTime(time);
}

std::string IsoDateTime(const LocalDateTime& t) {
  std::string text = IsoDateTime(t.date, TimeOfDay(t));
  // Without a known offset the text ends after the seconds and stays a plain local time.
  if (t.utc_offset) AppendIsoOffset(text, *t.utc_offset);
  return text;
}

}  // namespace dates
