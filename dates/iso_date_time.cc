// Writing dates and times in ISO 8601.
#include "dates/iso_date_time.h"

#include <cstdint>

#include "dates/utc_offset_text.h"

namespace dates {

std::string IsoDate(const Date& date) {
  return TwoDigits(static_cast<uint16_t>(date.year / 100)) +
         TwoDigits(static_cast<uint16_t>(date.year % 100)) + "-" +
         TwoDigits(date.month) + "-" + TwoDigits(date.day);
}

std::string IsoTime(ClockTime time) { return FormatHourMinuteSecond(time); }

std::string IsoDateTime(const Date& date, ClockTime time) {
  return IsoDate(date) + "T" + IsoTime(time);
}

std::string IsoDateTime(const LocalDateTime& t) {
  const Date date{static_cast<uint16_t>(t.year), static_cast<uint16_t>(t.month),
                          static_cast<uint16_t>(t.day), 0};
  std::string text = IsoDateTime(date, TimeOfDay(t));
  if (t.utc_offset) AppendIsoOffset(text, *t.utc_offset);
  return text;
}

}  // namespace dates
