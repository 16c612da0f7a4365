// Building the JSON answers of --print and --call.
#include "answers/json_answers.h"

#include "dates/iso_date_time.h"
#include "tariff/charges.h"
#include "text/json_money.h"
#include "text/json_seconds.h"
#include "text/json_text.h"
#include "text/note_text.h"
#include "wording/json_words.h"
#include "wording/tariff_notes.h"

namespace answers {
namespace {

// An object with a member per zone, named as the tariff names the zone.
template <typename ValueOfZone>
text::Json ByZone(const tariff::Tariff& tariff, ValueOfZone value) {
  text::Json zones = text::Json::object();
  for (const tariff::TariffZone zone : tariff::kZones)
    zones[wording::ZoneWord(tariff, zone)] = value(zone);
  return zones;
}

// Intervals are held in half-seconds, which keeps a unit of 11.5 s a whole number, 23; the JSON
// gives seconds.
text::Json IntervalsJson(const tariff::Tariff& tariff, const tariff::PerZone<int16_t>& intervals) {
  return ByZone(tariff, [&](tariff::TariffZone zone) { return text::HalfSecondsJson(intervals[zone]); });
}

// Starts from an explicit array, so that a tariff without notes gives an empty list and the member
// keeps its type.
text::Json NotesJson(const std::vector<std::string>& notes) {
  text::Json texts = text::Json::array();
  for (const std::string& note : notes) texts.push_back(text::NoteText(note));
  return texts;
}

}  // namespace

// Builds the document from the inside out: the costs of each length, then the column that holds
// them, then the answer. Each part is moved into its parent once it is complete and is not read
// again.
void PrintTariffJson(std::ostream& out, const tariff::Tariff& tariff, const tariff::DayTable& table,
                     std::optional<tariff::Holiday> holiday) {
  text::Json columns = text::Json::array();
  for (const tariff::DayColumn& column : table.columns) {
    text::Json costs = text::Json::array();
    for (size_t length = 0; length < tariff::kCostLengths; ++length) {
      text::Json cost = text::Json::object();
      // `length` is an index, not minutes: it pairs an entry of the tariff's cost_minutes with the
      // same entry of the column's charges, so both must keep one order. Index 5, for example,
      // stands for 45 minutes in the 1996 tariff.
      cost["minuten"] = tariff.cost_minutes[length];
      cost["zonen"] = ByZone(tariff, [&](tariff::TariffZone zone) {
        const tariff::Charge& charge = column.charges[length][zone];
        return text::ChargeJson(charge.units, charge.pfennig);
      });
      costs.push_back(std::move(cost));
    }
    text::Json entry = text::Json::object();
    entry["beginn"] = dates::IsoTime(column.start);
    entry["ende"] = dates::IsoTime(column.end);
    entry["tarifzeit"] = wording::PeriodWord(column.period);
    entry["gilt"] = column.in_force;
    entry["sekunden_je_einheit"] = IntervalsJson(tariff, column.intervals);
    entry["kosten"] = std::move(costs);
    columns.push_back(std::move(entry));
  }
  text::Json answer = text::Json::object();
  answer["datum"] = dates::IsoDate(table.date);
  answer["uhrzeit"] = dates::IsoTime(table.time);
  answer["tagesart"] = wording::KindWord(table.kind);
  // The table carries only the kind of day, so the holiday comes from the caller. Without one the
  // key is left out rather than written as null.
  if (holiday) answer["feiertag"] = std::string(tariff::HolidayName(*holiday));
  answer["tarifzeiten"] = std::move(columns);
  // The notes are asked for a range of dates; a table covers one day, so both ends are the same.
  answer["hinweise"] = NotesJson(wording::TariffNotes(tariff, table.date, table.date));
  out << text::JsonDocument(answer) << '\n';
}

void PrintCallJson(std::ostream& out, const tariff::Tariff& tariff, const CallReport& report) {
  text::Json stretches = text::Json::array();
  for (const PeriodStretch& stretch : report.stretches) {
    text::Json entry = text::Json::object();
    // Only the beginning of a stretch is written. It lasts until the next entry's "ab", or until
    // "ende" for the last: a call from 17:55 to 18:20 has entries at 17:55 and 18:00.
    entry["ab"] = dates::IsoDateTime(stretch.at);
    entry["tarifzeit"] = wording::PeriodWord(stretch.period);
    entry["sekunden_je_einheit"] = IntervalsJson(tariff, stretch.intervals);
    stretches.push_back(std::move(entry));
  }
  text::Json answer = text::Json::object();
  answer["beginn"] = dates::IsoDateTime(report.start);
  answer["ende"] = dates::IsoDateTime(report.end);
  answer["minuten"] = report.minutes;
  answer["tagesart"] = wording::KindWord(report.day_kind);
  if (report.holiday) answer["feiertag"] = std::string(tariff::HolidayName(*report.holiday));
  answer["tarifzeiten"] = std::move(stretches);
  answer["zonen"] = ByZone(tariff, [&](tariff::TariffZone zone) {
    // The report holds units alone, so the price is worked out here, unlike in the table, whose
    // charges bring their pfennig along. 12 units at 12 pfennig come to 1.44 DM.
    return text::ChargeJson(report.units[zone], tariff::PriceOf(tariff, report.units[zone]));
  });
  // A call may run past midnight, so the notes cover the dates of both its start and its end.
  answer["hinweise"] = NotesJson(wording::TariffNotes(tariff, report.start.date, report.end.date));
  out << text::JsonDocument(answer) << '\n';
}

}  // namespace answers
