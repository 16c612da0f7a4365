// Building the JSON answers of --print and --call.
#include "answers/json_answers.h"

#include "answers/iso_date_time.h"
#include "answers/json_money.h"
#include "answers/json_text.h"
#include "answers/json_words.h"
#include "answers/note_text.h"
#include "answers/tariff_notes.h"
#include "tariff/charges.h"

namespace answers {
namespace {

// An object with a member per zone, named as the tariff names the zone.
template <typename ValueOfZone>
Json ByZone(const tariff::Tariff& tariff, ValueOfZone value) {
  // Json keeps members in the order written, so the zones appear in the order of kZones. The words
  // must differ between zones, as a repeated key would overwrite the earlier value.
  Json zones = Json::object();
  for (const tariff::TariffZone zone : tariff::kZones) zones[ZoneWord(tariff, zone)] = value(zone);
  return zones;
}

Json IntervalsJson(const tariff::Tariff& tariff, const tariff::PerZone<int16_t>& intervals) {
  // Intervals are held in half seconds, so 43 is written as 21.5.
  return ByZone(tariff, [&](tariff::TariffZone zone) { return tariff::SecondsOfHalves(intervals[zone]); });
}

Json NotesJson(const std::vector<std::string>& notes) {
  // Starting from an array makes an empty list of notes "[]"; a default Json would be written as
  // null.
  Json texts = Json::array();
  for (const std::string& note : notes) texts.push_back(NoteText(note));
  return texts;
}

}  // namespace

void PrintTariffJson(std::ostream& out, const tariff::Tariff& tariff, const tariff::DayTable& table,
                     std::optional<tariff::Holiday> holiday) {
  Json columns = Json::array();
  for (const tariff::DayColumn& column : table.columns) {
    Json costs = Json::array();
    // `length` indexes both the tariff's minutes and the column's charges, so the two must keep
    // the same order.
    for (size_t length = 0; length < tariff::kCostLengths; ++length) {
      Json cost = Json::object();
      cost["minuten"] = tariff.cost_minutes[length];
      cost["zonen"] = ByZone(tariff, [&](tariff::TariffZone zone) {
        // The table already holds units and price together, so nothing is priced here, unlike in
        // PrintCallJson.
        const tariff::Charge& charge = column.charges[length][zone];
        return ChargeJson(charge.units, charge.pfennig);
      });
      // `cost` is built anew on each pass, so its contents can be moved out.
      costs.push_back(std::move(cost));
    }
    Json entry = Json::object();
    entry["beginn"] = IsoTime(column.start);
    entry["ende"] = IsoTime(column.end);
    entry["tarifzeit"] = PeriodWord(column.period);
    entry["gilt"] = column.in_force;
    entry["sekunden_je_einheit"] = IntervalsJson(tariff, column.intervals);
    entry["kosten"] = std::move(costs);
    columns.push_back(std::move(entry));
  }
  // The order of these assignments is the order of the members in the document.
  Json answer = Json::object();
  answer["datum"] = IsoDate(table.date);
  answer["uhrzeit"] = IsoTime(table.time);
  answer["tagesart"] = KindWord(table.kind);
  // With no holiday the member is left out altogether, not written as null, so a script has to
  // test for it.
  if (holiday) answer["feiertag"] = std::string(tariff::HolidayName(*holiday));
  answer["tarifzeiten"] = std::move(columns);
  // The table covers a single day, which is therefore both the first and the last day for the
  // notes.
  answer["hinweise"] = NotesJson(TariffNotes(tariff, table.date.Day(), table.date.Day()));
  out << JsonDocument(answer) << '\n';
}

void PrintCallJson(std::ostream& out, const tariff::Tariff& tariff, const CallReport& report) {
  Json stretches = Json::array();
  for (const PeriodStretch& stretch : report.stretches) {
    Json entry = Json::object();
    // Each stretch carries its own offset, so a call across the change of summer time stays
    // unambiguous.
    entry["ab"] = IsoDateTime(stretch.at);
    entry["tarifzeit"] = PeriodWord(stretch.period);
    entry["sekunden_je_einheit"] = IntervalsJson(tariff, stretch.intervals);
    stretches.push_back(std::move(entry));
  }
  Json answer = Json::object();
  answer["beginn"] = IsoDateTime(report.start);
  answer["ende"] = IsoDateTime(report.end);
  answer["minuten"] = report.minutes;
  answer["tagesart"] = KindWord(report.day_kind);
  if (report.holiday) answer["feiertag"] = std::string(tariff::HolidayName(*report.holiday));
  answer["tarifzeiten"] = std::move(stretches);
  answer["zonen"] =
      ByZone(tariff, [&](tariff::TariffZone zone) {
    // The report is read for units alone; the price follows from them, as 12 units give 144
    // Pfennig, written 1.44.
    return ChargeJson(report.units[zone], tariff::PriceOf(tariff, report.units[zone]));
  });
  // A call past midnight ends on another day than it starts, so the notes get both.
  answer["hinweise"] = NotesJson(TariffNotes(tariff, CalendarDayOf(report.start), CalendarDayOf(report.end)));
  out << JsonDocument(answer) << '\n';
}

}  // namespace answers
