// Building the JSON answer of --cheapest.
#include "answers/cheapest_json.h"

#include <string>
#include <vector>

#include "answers/iso_date_time.h"
#include "answers/json_money.h"
#include "answers/json_text.h"
#include "answers/json_words.h"
#include "answers/local_date_time.h"
#include "answers/note_text.h"
#include "answers/tariff_notes.h"

namespace answers {
namespace {

std::string IsoMoment(std::time_t t) { return IsoDateTime(LocalDateTimeAt(t)); }

Json RunJson(const tariff::StartRun& run) {
  Json entry = Json::object();
  entry["ab"] = IsoMoment(run.first);
  entry["bis"] = IsoMoment(run.last);
  entry["einheiten"] = run.charge.units;
  entry["dm"] = DmJson(run.charge.pfennig);
  return entry;
}

Json RunsJson(const std::vector<tariff::StartRun>& runs) {
  Json list = Json::array();
  for (const tariff::StartRun& run : runs) list.push_back(RunJson(run));
  return list;
}

}  // namespace

void PrintCheapestJson(std::ostream& out, const tariff::Tariff& tariff, const CheapestStarts& starts) {
  Json answer = Json::object();
  answer["beginn"] = IsoMoment(starts.from);
  answer["bis"] = IsoMoment(starts.until);
  answer["minuten"] = starts.minutes;
  if (starts.chosen) answer["tagesart"] = KindWord(*starts.chosen);
  if (!starts.holidays.empty()) {
    Json holidays = Json::array();
    for (const HolidayInSpan& day : starts.holidays) {
      const tariff::Date date{static_cast<uint16_t>(day.day.year), static_cast<uint16_t>(day.day.month),
                              static_cast<uint16_t>(day.day.day), 0};
      holidays.push_back({{"datum", IsoDate(date)}, {"feiertag", std::string(tariff::HolidayName(day.holiday))}});
    }
    answer["feiertage"] = std::move(holidays);
  }
  Json zones = Json::object();
  for (const ZoneStarts& zone : starts.zones) {
    Json entry = Json::object();
    Json at_once = Json::object();
    at_once["ab"] = IsoMoment(starts.from);
    at_once["einheiten"] = zone.at_once.units;
    at_once["dm"] = DmJson(zone.at_once.pfennig);
    entry["sofort"] = std::move(at_once);
    entry["am_guenstigsten"] = RunsJson(zone.cheapest_runs);
    entry["ersparnis_dm"] = DmJson(zone.at_once.pfennig - zone.cheapest.pfennig);
    entry["frueher"] = RunsJson(zone.sooner);
    zones[ZoneWord(tariff, zone.zone)] = std::move(entry);
  }
  answer["zonen"] = std::move(zones);
  const LocalDateTime last_end = LocalDateTimeAt(starts.until + std::time_t{starts.minutes} * 60);
  Json notes = Json::array();
  for (const std::string& note :
       TariffNotes(tariff, CalendarDayOf(LocalDateTimeAt(starts.from)), CalendarDayOf(last_end))) {
    notes.push_back(NoteText(note));
  }
  answer["hinweise"] = std::move(notes);
  out << JsonDocument(answer) << '\n';
}

}  // namespace answers
