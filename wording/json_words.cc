// The words of the JSON answers.
#include "wording/json_words.h"

#include <array>
#include <string_view>


namespace wording {

std::string ZoneWord(const tariff::Tariff& tariff, tariff::TariffZone zone) {
  return std::string(tariff.ZoneName(zone));
}

std::string PeriodWord(tariff::TariffPeriod period) {
  // The period's numeric value is the index, so the words must stand in the order of TariffPeriod:
  // value 0 gives "Mondschein", value 4 "Nachmittag". A period added there needs its word here, or
  // it comes out empty.
  constexpr std::array<std::string_view, tariff::kPeriodCount> kWords = {
      "Mondschein", "Nacht", "Freizeit", "Vormittag", "Nachmittag"};
  return std::string(kWords[static_cast<size_t>(period)]);
}

std::string KindWord(tariff::DayKind kind) {
  return kind == tariff::DayKind::Workday ? "Werktag" : "Wochenende";
}

}  // namespace wording
