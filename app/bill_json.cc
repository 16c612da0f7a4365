// Writing the bill as JSON.
#include "app/bill_json.h"

#include <set>
#include <string>
#include <vector>

#include "app/json_words.h"
#include "app/tariff_notes.h"
#include "app/utf8_text.h"

namespace app {
namespace {

// Streams the bill as one JSON object into the OutputBuffer. Header opens the list of calls, each
// Call appends a row, and Totals closes the list and adds sums and notes, so they must run in that
// order for the brackets to match. Header also fixes the columns and key names that Call then
// looks up by field index. The writer holds references to the buffer and the tariff, and both must
// outlive it.
std::string ColumnName(size_t index) { return "Spalte " + std::to_string(index + 1); }

class BillJson final : public BillWriter {
 public:
  BillJson(OutputBuffer& out, const tariff::Tariff& tariff, std::string_view codeset)
      : out_(out), tariff_(tariff), utf8_(codeset) {
    for (const tariff::TariffZone zone : tariff::kZones) zone_words_[zone] = ZoneWord(tariff, zone);
  }

  void Header(const CsvRecord& header, const BillColumns& columns) override {
    columns_ = columns;
    std::set<std::string> taken = {"beginn", "dauer", "zone"};
    for (size_t i = 0; i < header.fields.size(); ++i) {
      std::string name = utf8_.From(header.fields[i].text);
      std::string key;
      for (const char c : name) key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
      const bool own = i == columns.start || i == columns.duration || i == columns.zone;
      // The own columns are tested first, so they stay out of `taken` and keep their place. An
      // empty name, or a second "Notiz" at index 2, becomes "Spalte 3", because a repeated JSON
      // key would overwrite the earlier field.
      if (!own && (name.empty() || !taken.insert(key).second)) name = ColumnName(i);
      names_.push_back(std::move(name));
    }
    out_.Append("{\"gespraeche\": [\n");
  }

  void Call(const PricedCall& call) override {
    Json row = Json::object();
    row["zeile"] = call.record.line;
    const LocalDateTime& m = call.start.moment;
    // The time is passed as one number, HHMMSS: 17:55:00 gives 17 * 10000 + 55 * 100 = 175500.
    row["beginn"] = IsoDateTime(call.start.date, m.hour * 10000 + m.minute * 100 + m.second);
    row["dauer"] = call.seconds;
    row["zone"] = zone_words_[call.zone];
    row["tagesart"] = KindWord(call.kind);
    if (call.holiday) row["feiertag"] = std::string(tariff::HolidayName(*call.holiday));
    row["einheiten"] = call.charge.units;
    row["dm"] = call.charge.dm;
    Json others = Json::object();
    for (size_t i = 0; i < call.record.fields.size(); ++i) {
      if (i == columns_.start || i == columns_.duration || i == columns_.zone) continue;
      // A record may have more fields than the header; the surplus ones are named by position.
      others[i < names_.size() ? names_[i] : ColumnName(i)] = utf8_.From(call.record.fields[i].text);
    }
    row["spalten"] = std::move(others);
    // The comma goes before a row, not after it, so the last row has none.
    if (calls_ > 0) out_.Append(",\n");
    out_.Append(JsonText(row));
    ++calls_;
    out_.Pass();
  }

  void Totals(const BillTotals& totals) override {
    Json zones = Json::object();
    for (const tariff::TariffZone zone : tariff::kZones) zones[zone_words_[zone]] = Count(totals.zones[zone]);
    Json sums = Json::object();
    sums["zonen"] = std::move(zones);
    sums["gesamt"] = Count(totals.All());
    sums["abgewiesen"] = totals.refused;
    Json notes = Json::array();
    // Without a first day the notes stay an empty array. `last_day` is read on the strength of
    // this test, so both must be set together.
    if (totals.first_day) {
      for (const std::string& note : TariffNotes(tariff_, *totals.first_day, *totals.last_day)) {
        notes.push_back(NoteText(note));
      }
    }
    if (calls_ > 0) out_.Append('\n');
    out_.Append("],\n\"summen\": " + JsonText(sums) + ",\n\"hinweise\": " + JsonText(notes) +
                "}\n");
  }

 private:
  Json Count(const CallCount& count) const {
    Json json = Json::object();
    json["gespraeche"] = count.calls;
    const Json charge = ChargeJson(tariff_, count.units);
    json["einheiten"] = charge["einheiten"];
    json["dm"] = charge["dm"];
    return json;
  }

  OutputBuffer& out_;
  const tariff::Tariff& tariff_;
  Utf8Text utf8_;
  tariff::PerZone<std::string> zone_words_;
  BillColumns columns_;
  std::vector<std::string> names_;
  int64_t calls_ = 0;
};

}  // namespace

std::unique_ptr<BillWriter> MakeBillJson(OutputBuffer& out, const tariff::Tariff& tariff,
                                         std::string_view codeset) {
  return std::make_unique<BillJson>(out, tariff, codeset);
}

}  // namespace app
