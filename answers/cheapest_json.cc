// Building the JSON answer of --cheapest.
#include "answers/cheapest_json.h"

#include <string>
#include <vector>

#include "dates/iso_date_time.h"
#include "dates/local_date_time.h"
#include "text/json_money.h"
#include "text/json_text.h"
#include "text/note_text.h"
#include "wording/json_words.h"
#include "wording/tariff_notes.h"

namespace answers {
namespace {

// Turns the finished search result into one JSON object and writes it as a document ending in a
// newline. Time points become local ISO text on the way, and runs of starts become arrays of
// objects. Charges arrive already worked out; only the saving and the end of the last call are
// computed here.
std::string IsoMoment(std::time_t t) { return dates::IsoDateTime(dates::LocalDateTimeAt(t)); }

text::Json RunJson(const tariff::StartRun& run) {
  text::Json entry = text::Json::object();
  entry["ab"] = IsoMoment(run.first);
  entry["bis"] = IsoMoment(run.last);
  entry["einheiten"] = run.charge.units;
  entry["dm"] = text::DmJson(run.charge.pfennig);
  return entry;
}

// An empty `runs` gives an empty array, so the key it fills is present either way.
text::Json RunsJson(const std::vector<tariff::StartRun>& runs) {
  text::Json list = text::Json::array();
  for (const tariff::StartRun& run : runs) list.push_back(RunJson(run));
  return list;
}

}  // namespace

void PrintCheapestJson(std::ostream& out, const tariff::Tariff& tariff, const CheapestStarts& starts) {
  text::Json answer = text::Json::object();
  answer["beginn"] = IsoMoment(starts.from);
  answer["bis"] = IsoMoment(starts.until);
  answer["minuten"] = starts.minutes;
  // Without a chosen schedule the key is left out, as "feiertage" is when the span has no
  // holidays.
  if (starts.chosen) answer["tagesart"] = wording::KindWord(*starts.chosen);
  if (!starts.holidays.empty()) {
    text::Json holidays = text::Json::array();
    for (const HolidayInSpan& day : starts.holidays) {
      holidays.push_back({{"datum", dates::IsoDate(day.day)},
                          {"feiertag", std::string(tariff::HolidayName(day.holiday))}});
    }
    answer["feiertage"] = std::move(holidays);
  }
  text::Json zones = text::Json::object();
  for (const ZoneStarts& zone : starts.zones) {
    text::Json entry = text::Json::object();
    // Starting at once is a single moment, so this entry has "ab" but no "bis".
    text::Json at_once = text::Json::object();
    at_once["ab"] = IsoMoment(starts.from);
    at_once["einheiten"] = zone.at_once.units;
    at_once["dm"] = text::DmJson(zone.at_once.pfennig);
    entry["sofort"] = std::move(at_once);
    entry["am_guenstigsten"] = RunsJson(zone.cheapest_runs);
    // Subtracted in pfennig and converted once: 1740 less 192 is 1548, shown as 15.48.
    entry["ersparnis_dm"] = text::DmJson(zone.at_once.pfennig - zone.cheapest.pfennig);
    entry["frueher"] = RunsJson(zone.sooner);
    zones[wording::ZoneWord(tariff, zone.zone)] = std::move(entry);
  }
  answer["zonen"] = std::move(zones);
  // A call may still begin at `until`, so the notes must cover the days up to its end: a last
  // start at 23:50 with 30 minutes reaches 00:20 the next day.
  const dates::LocalDateTime last_end =
      dates::LocalDateTimeAt(starts.until + std::time_t{starts.minutes} * 60);
  text::Json notes = text::Json::array();
  for (const std::string& note :
       wording::TariffNotes(tariff, dates::LocalDateTimeAt(starts.from).date, last_end.date)) {
    notes.push_back(text::NoteText(note));
  }
  answer["hinweise"] = std::move(notes);
  out << text::JsonDocument(answer) << '\n';
}

}  // namespace answers
