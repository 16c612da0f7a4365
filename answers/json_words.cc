// The words and shapes shared by the JSON answers.
#include "answers/json_words.h"

#include <array>
#include <string_view>

#include "answers/utc_offset_text.h"
#include "base/text.h"
#include "console/locale.h"

namespace answers {

// Blanks around the tariff's name are cut off, since the word serves as a JSON key that scripts
// must match exactly.
std::string ZoneWord(const tariff::Tariff& tariff, tariff::TariffZone zone) {
  return std::string(base::TrimBlanks(tariff.ZoneName(zone)));
}

std::string PeriodWord(tariff::TariffPeriod period) {
  // Indexed by the value of the period, so the words must stay in the order of the enum. A period
  // added without a word here would give an empty text, not a compile error.
  constexpr std::array<std::string_view, tariff::kPeriodCount> kWords = {
      "Mondschein", "Nacht", "Freizeit", "Vormittag", "Nachmittag"};
  return std::string(kWords[static_cast<size_t>(period)]);
}

std::string KindWord(tariff::DayKind kind) {
  return kind == tariff::DayKind::Workday ? "Werktag" : "Wochenende";
}

// The year is written as two pairs of digits, 1996 as 19 and 96, which keeps the zero in a year
// such as 2005.
std::string IsoDate(const tariff::Date& date) {
  return tariff::TwoDigits(static_cast<uint16_t>(date.year / 100)) +
         tariff::TwoDigits(static_cast<uint16_t>(date.year % 100)) + "-" +
         tariff::TwoDigits(date.month) + "-" + tariff::TwoDigits(date.day);
}

std::string IsoTime(tariff::ClockTime time) { return tariff::FormatHourMinuteSecond(time); }

std::string IsoDateTime(const tariff::Date& date, tariff::ClockTime time) {
  return IsoDate(date) + "T" + IsoTime(time);
}

std::string IsoDateTime(const LocalDateTime& t) {
  // The 0 fills a field that IsoDate does not read; it uses year, month and day alone.
  const tariff::Date date{static_cast<uint16_t>(t.year), static_cast<uint16_t>(t.month),
                          static_cast<uint16_t>(t.day), 0};
  std::string text = IsoDateTime(date, TimeOfDay(t));
  if (t.utc_offset) AppendIsoOffset(text, *t.utc_offset);
  return text;
}

std::string NoteText(std::string_view cp437) {
  static const console::GlyphTable kUtf8 = console::GlyphsForCodeset("UTF-8");
  std::string utf8;
  // char may be signed, and a byte above 127 would then be a negative index without the cast. One
  // byte can become several in UTF-8.
  for (const char byte : cp437) utf8 += kUtf8[static_cast<unsigned char>(byte)];
  return utf8;
}

Json ChargeJson(const tariff::Tariff& tariff, int64_t units) {
  Json charge = Json::object();
  charge["einheiten"] = units;
  // The product is taken in whole pfennig and divided only at the end: 12 units at 12 pfennig are
  // 144, then 1.44.
  charge["dm"] = static_cast<double>(units * tariff.unit_price_pfennig) / 100.0;
  return charge;
}

// Dividing by 2.0 keeps the half: 23 gives 11.5, where whole-number division would give 11.
double IntervalSeconds(int16_t half_seconds) { return half_seconds / 2.0; }

std::string JsonText(const Json& json) {
  // The replace handler matters: by default dump throws on a text that is not valid UTF-8.
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string JsonDocument(const Json& json) {
  return json.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace answers
