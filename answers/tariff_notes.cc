// The notes of the printed answers about the tariff and the kind of day.
#include "answers/tariff_notes.h"

#include <string_view>

#include "base/text.h"
#include "console/cp437.h"

namespace answers {
namespace {

using console::operator""_cp437;

// TT.MM.JJJJ, as --call dates its start.
std::string DayDate(const tariff::CalendarDay& day) {
  // The time of day keeps its defaults here, as only the date is written.
  return DateText(LocalDateTime{day.year, day.month, day.day});
}

// "Fern", "Region 200 und Fern", "City, Region 50 und Fern".
std::string ZoneList(const tariff::Tariff& tariff, const tariff::PerZone<bool>& zones) {
  std::vector<std::string_view> names;
  for (const tariff::TariffZone zone : tariff::kZones) {
    // Trimmed, so that blanks around a zone's name don't end up in the sentence.
    if (zones[zone]) names.push_back(base::TrimBlanks(tariff.ZoneName(zone)));
  }
  std::string list;
  for (size_t i = 0; i < names.size(); ++i) {
    // The separator goes before each name but the first: of three names the second gets ", " and
    // the third " und "; a single name gets none, and no zones give an empty text.
    if (i > 0) list += i + 1 == names.size() ? " und " : ", ";
    list += names[i];
  }
  return list;
}

}  // namespace

ShownDay DayToShow(const tariff::Tariff& tariff, const tariff::Date& date,
                   std::optional<tariff::DayKind> chosen) {
  // No holiday is passed on with a chosen schedule, so DayText won't name one as its reason.
  if (chosen) return {*chosen, std::nullopt};
  return {tariff::KindOfDay(tariff, date), tariff::WeekendHoliday(tariff, date)};
}

std::string DayText(const ShownDay& day) {
  const std::string kind = day.kind == tariff::DayKind::Workday ? "Werktagstarif" : "Wochenendtarif";
  if (!day.holiday) return kind;
  return "Feiertag (" + std::string(tariff::HolidayName(*day.holiday)) + "): " + kind;
}

std::vector<std::string> TariffNotes(const tariff::Tariff& tariff, const tariff::CalendarDay& first,
                                     const tariff::CalendarDay& last) {
  std::vector<std::string> notes;
  const std::string since = DayDate(tariff.in_force_from);
  notes.push_back(std::string(tariff.name) + " vom " + since);
  // Month 0 marks a day that could not be read. This must precede the comparisons, where such a
  // day would count as one before the tariff.
  if (first.month == 0 || last.month == 0) return notes;
  // The first day decides: a call from 31.12.1995 into 01.01.1996 gets this line, one starting on
  // 01.01.1996 doesn't.
  if (first < tariff.in_force_from) {
    notes.push_back("Dieser Tarif trat am " + since + " in Kraft; vorher galt ein anderer.");
  }
  // Here the last day decides, the revision's own day included, so a call from 30.06. into
  // 01.07.1996 gets the line.
  if (tariff.revision && last >= tariff.revision->on) {
    notes.push_back("Ab " + DayDate(tariff.revision->on) + " " + std::string("längere"_cp437) +
                    " Takte in " + ZoneList(tariff, tariff.revision->lengthened_zones) +
                    "; gezeigt: Stand " + since);
  }
  return notes;
}

// Dropping the time lets TariffNotes compare whole days. The casts are needed because braces
// refuse an implicit narrowing.
tariff::CalendarDay DayOf(const LocalDateTime& t) {
  return {static_cast<uint16_t>(t.year), static_cast<uint16_t>(t.month), static_cast<uint16_t>(t.day)};
}

}  // namespace answers
