// Writing dates and times in ISO 8601.
#include "answers/iso_date_time.h"

#include <cstdint>

#include "answers/utc_offset_text.h"

namespace answers {

std::string IsoDate(const tariff::Date& date) {
  // The year is written as two halves, 1996 as "19" and "96", so that a year below 1000 still
  // fills four digits.
  return tariff::TwoDigits(static_cast<uint16_t>(date.year / 100)) +
         tariff::TwoDigits(static_cast<uint16_t>(date.year % 100)) + "-" +
         tariff::TwoDigits(date.month) + "-" + tariff::TwoDigits(date.day);
}

std::string IsoTime(tariff::ClockTime time) { return tariff::FormatHourMinuteSecond(time); }

std::string IsoDateTime(const tariff::Date& date, tariff::ClockTime time) {
  return IsoDate(date) + "T" + IsoTime(time);
}

std::string IsoDateTime(const LocalDateTime& t) {
  // IsoDate reads only the year, month and day, so the fourth field can stay 0.
  const tariff::Date date{static_cast<uint16_t>(t.year), static_cast<uint16_t>(t.month),
                          static_cast<uint16_t>(t.day), 0};
  std::string text = IsoDateTime(date, TimeOfDay(t));
  // Without an offset the text ends at the seconds.
  if (t.utc_offset) AppendIsoOffset(text, *t.utc_offset);
  return text;
}

}  // namespace answers
