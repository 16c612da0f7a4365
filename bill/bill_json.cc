// Writing the bill as JSON.
#include "bill/bill_json.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/text.h"
#include "dates/iso_date_time.h"
#include "tariff/charges.h"
#include "text/json_money.h"
#include "text/json_text.h"
#include "text/note_text.h"
#include "text/number_text.h"
#include "text/utf8_text.h"
#include "wording/json_words.h"
#include "wording/tariff_notes.h"

namespace bill {
namespace {

// Between two calls, at the start of the later one's line: each line goes
// out whole with its line end, before the next call is known.
constexpr std::string_view kLead = ",";

// Counts columns from one, so index 3 gives "Spalte 4".
std::string ColumnName(size_t index) { return "Spalte " + std::to_string(index + 1); }

// Header, Call and Totals append to one buffer in that order, and together their pieces form one
// JSON document. Call builds its row by hand from key texts prepared earlier, while Totals builds
// Json values, as it runs once. follows_ carries the comma state from row to row. Both out_ and
// tariff_ are references, so the buffer and the tariff must outlive the writer.
class BillJson final : public BillWriter {
 public:
  BillJson(OutputBuffer& out, const tariff::Tariff& tariff, std::string_view codeset)
      : out_(out), tariff_(tariff), utf8_(codeset) {
    for (const tariff::TariffZone zone : tariff::kZones) {
      zone_names_[zone] = wording::ZoneWord(tariff, zone);
      // Quoted and escaped once here, so that Call can append it as it stands; Totals needs the
      // plain name as an object key, which is escaped when the whole is written.
      zone_words_[zone] = text::JsonText(text::Json(zone_names_[zone]));
    }
  }

  void Header(const CsvRecord& header, const BillColumns& columns) override {
    // Call and Totals read the charged column from this copy, so Header must come before both.
    columns_ = columns;
    // Seeded in lower case with the names of the bill's own columns, so another column headed
    // "Zone" becomes "Spalte N" even if the real zone column has a different heading.
    std::set<std::string> taken = {"beginn", "dauer", "zone"};
    for (size_t i = 0; i < header.fields.size(); ++i) {
      std::string name = utf8_.From(header.fields[i].text);
      std::string key;
      // Only ASCII letters are folded: "Nummer" and "NUMMER" collide, but names differing only in
      // the case of an umlaut stay apart.
      for (const char c : name) key += base::AsciiLower(c);
      const bool own = i == columns.start || i == columns.duration || i == columns.zone;
      // The empty test comes first, so an empty name is never put into the set. The substitute
      // name is not entered either, which is why equal keys are still looked for below.
      if (!own && (name.empty() || !taken.insert(key).second)) name = ColumnName(i);
      if (!own) {
        std::string key_text = text::JsonText(text::Json(name));
        // A heading may itself read like a substitute: with "Spalte 3" second and an empty heading
        // third, both get that key and share one entry with fields {1, 2}, so that no key appears
        // twice in a row's object.
        const auto same = std::find_if(others_.begin(), others_.end(),
                                       [&](const OtherColumn& c) { return c.key == key_text; });
        if (same != others_.end()) {
          same->fields.push_back(i);
        } else {
          others_.push_back({std::move(key_text), {i}});
        }
      }
    }
    out_.Append("{\"gespraeche\": [\n");
  }

  // The row written as nlohmann's ordered_json would write it, without
  // building one: a million rows cost no map and no allocation each.
  void Call(const PricedCall& call) override {
    std::string& row = row_;
    row.clear();
    if (follows_) row += kLead;
    row += "{\"zeile\":";
    text::AppendInteger(row, call.record.line);
    row += ",\"beginn\":";
    text::AppendJsonString(row, dates::IsoDateTime(call.start.moment));
    row += ",\"dauer\":";
    text::AppendInteger(row, call.seconds);
    row += ",\"zone\":";
    row += zone_words_[call.zone];
    row += ",\"tagesart\":";
    text::AppendJsonString(row, wording::KindWord(call.kind));
    if (call.holiday) {
      row += ",\"feiertag\":";
      text::AppendJsonString(row, tariff::HolidayName(*call.holiday));
    }
    row += ",\"einheiten\":";
    text::AppendInteger(row, call.charge.units);
    row += ",\"dm\":";
    text::AppendDmJson(row, call.charge.pfennig);
    if (call.check) {
      // A call with a check requires a charged column, as this reads it untested. Its kind decides
      // whether the charged figure is a count of units or pfennigs.
      if (columns_.charged->in == ChargedIn::Units) {
        row += ",\"abgerechnet\":{\"einheiten\":";
        text::AppendInteger(row, call.check->charged);
      } else {
        row += ",\"abgerechnet\":{\"dm\":";
        text::AppendDmJson(row, call.check->charged);
      }
      row += "},\"differenz\":{\"einheiten\":";
      text::AppendInteger(row, call.check->units);
      row += ",\"dm\":";
      text::AppendDmJson(row, call.check->pfennig);
      row += '}';
    }
    row += ",\"spalten\":{";
    bool first = true;
    for (const OtherColumn& column : others_) {
      // The last of its fields the row has, as a repeated key keeps the
      // last value at the place of the first.
      const size_t* field = nullptr;
      // Indices were added in ascending order, so the last one in range wins. With fields {3, 5},
      // a row of five fields uses 3; a row of three has neither and leaves the key out.
      for (const size_t& index : column.fields) {
        if (index < call.record.fields.size()) field = &index;
      }
      if (field == nullptr) continue;
      if (!first) row += ',';
      first = false;
      row += column.key;
      row += ':';
      text::AppendJsonString(row, utf8_.From(call.record.fields[*field].text));
    }
    row += "}}\n";
    out_.Append(row);
    follows_ = true;
    out_.FlushIfFull();
  }

  // Makes the first call written here begin with the comma as well, for a writer whose rows come
  // after calls written elsewhere.
  void FollowOthers() override { follows_ = true; }
  std::string_view FollowerLead() const override { return kLead; }

  void Totals(const BillTotals& totals) override {
    text::Json zones = text::Json::object();
    for (const tariff::TariffZone zone : tariff::kZones) zones[zone_names_[zone]] = Count(totals.zones[zone]);
    text::Json sums = text::Json::object();
    sums["zonen"] = std::move(zones);
    sums["gesamt"] = Count(totals.All());
    sums["abgewiesen"] = totals.refused;
    if (columns_.charged) {
      sums["zu_viel"] = Side(totals.check.over);
      sums["zu_wenig"] = Side(totals.check.under);
    }
    text::Json notes = text::Json::array();
    // Both days are read only when the first is set; otherwise the notes stay an empty array.
    if (totals.first_day) {
      for (const std::string& note : wording::TariffNotes(
               tariff_, *totals.first_day, *totals.last_day, totals.special_rate_days)) {
        notes.push_back(text::NoteText(note));
      }
    }
    out_.Append("],\n\"summen\": " + text::JsonText(sums) +
                ",\n\"hinweise\": " + text::JsonText(notes) + "}\n");
  }

 private:
  static text::Json Side(const CheckTotals::Side& side) {
    text::Json json = text::Json::object();
    json["gespraeche"] = side.calls;
    json["einheiten"] = side.units;
    json["dm"] = text::DmJson(side.pfennig);
    return json;
  }

  // The DM amount is computed from the summed units at the tariff's price, unlike in Side, which
  // takes the pfennigs already summed.
  text::Json Count(const CallCount& count) const {
    text::Json json = text::Json::object();
    json["gespraeche"] = count.calls;
    json["einheiten"] = count.units;
    json["dm"] = text::DmJson(tariff::PriceOf(tariff_, count.units));
    return json;
  }

  OutputBuffer& out_;
  const tariff::Tariff& tariff_;
  text::Utf8Text utf8_;
  // A column of the input under "spalten": its key as JSON text, and the
  // fields of that name, more than one where names repeat.
  struct OtherColumn {
    std::string key;
    std::vector<size_t> fields;
  };

  BillColumns columns_;
  tariff::PerZone<std::string> zone_names_;
  tariff::PerZone<std::string> zone_words_;  // as JSON strings
  std::vector<OtherColumn> others_;
  // Kept between calls so that its capacity is reused.
  std::string row_;
  bool follows_ = false;  // a call was written before the next
};

}  // namespace

std::unique_ptr<BillWriter> MakeBillJson(OutputBuffer& out, const tariff::Tariff& tariff,
                                         std::string_view codeset) {
  return std::make_unique<BillJson>(out, tariff, codeset);
}

}  // namespace bill
