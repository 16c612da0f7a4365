// The day schedule an answer shows.
#include "wording/shown_day.h"

namespace wording {

ShownDay DayToShow(const tariff::Tariff& tariff, const dates::CalendarDay& date,
                   std::optional<tariff::DayKind> chosen) {
  // A choice returns before the calendar is asked: 25.12.1996 with Weekend chosen is a weekend day
  // with no holiday, so DayText gives the bare "Wochenendtarif".
  if (chosen) return {*chosen, std::nullopt};
  return {tariff::KindOfDay(tariff, date), tariff::WeekendHoliday(tariff, date)};
}

std::string DayText(const ShownDay& day) {
  const std::string kind = day.kind == tariff::DayKind::Workday ? "Werktagstarif" : "Wochenendtarif";
  if (!day.holiday) return kind;
  // This one name goes before the colon by itself, without the "Feiertag (...)" around it.
  if (*day.holiday == tariff::Holiday::ZwischenDenJahren) {
    return std::string(tariff::HolidayName(*day.holiday)) + ": " + kind;
  }
  return "Feiertag (" + std::string(tariff::HolidayName(*day.holiday)) + "): " + kind;
}

}  // namespace wording
