// Writing the bill as JSON.
#include "bill/bill_json.h"

#include <set>
#include <string>
#include <vector>

#include "answers/json_words.h"
#include "answers/tariff_notes.h"
#include "answers/utf8_text.h"

namespace bill {
namespace {

constexpr std::string_view kLead = ",\n";  // between two calls

std::string ColumnName(size_t index) { return "Spalte " + std::to_string(index + 1); }

class BillJson final : public BillWriter {
 public:
  BillJson(OutputBuffer& out, const tariff::Tariff& tariff, std::string_view codeset)
      : out_(out), tariff_(tariff), utf8_(codeset) {
    for (const tariff::TariffZone zone : tariff::kZones) zone_words_[zone] = answers::ZoneWord(tariff, zone);
  }

  void Header(const CsvRecord& header, const BillColumns& columns) override {
    columns_ = columns;
    std::set<std::string> taken = {"beginn", "dauer", "zone"};
    for (size_t i = 0; i < header.fields.size(); ++i) {
      std::string name = utf8_.From(header.fields[i].text);
      std::string key;
      for (const char c : name) key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
      const bool own = i == columns.start || i == columns.duration || i == columns.zone;
      if (!own && (name.empty() || !taken.insert(key).second)) name = ColumnName(i);
      names_.push_back(std::move(name));
    }
    out_.Append("{\"gespraeche\": [\n");
  }

  void Call(const PricedCall& call) override {
    answers::Json row = answers::Json::object();
    row["zeile"] = call.record.line;
    row["beginn"] = answers::IsoDateTime(call.start.moment);
    row["dauer"] = call.seconds;
    row["zone"] = zone_words_[call.zone];
    row["tagesart"] = answers::KindWord(call.kind);
    if (call.holiday) row["feiertag"] = std::string(tariff::HolidayName(*call.holiday));
    row["einheiten"] = call.charge.units;
    row["dm"] = call.charge.dm;
    if (call.check) {
      answers::Json charged = answers::Json::object();
      if (columns_.charged->in == ChargedIn::Units) {
        charged["einheiten"] = call.check->charged;
      } else {
        charged["dm"] = Dm(call.check->charged);
      }
      row["abgerechnet"] = std::move(charged);
      answers::Json difference = answers::Json::object();
      difference["einheiten"] = call.check->units;
      difference["dm"] = Dm(call.check->pfennig);
      row["differenz"] = std::move(difference);
    }
    answers::Json others = answers::Json::object();
    for (size_t i = 0; i < call.record.fields.size(); ++i) {
      if (i == columns_.start || i == columns_.duration || i == columns_.zone) continue;
      others[i < names_.size() ? names_[i] : ColumnName(i)] = utf8_.From(call.record.fields[i].text);
    }
    row["spalten"] = std::move(others);
    if (follows_) out_.Append(kLead);
    out_.Append(answers::JsonText(row));
    follows_ = true;
    out_.FlushIfFull();
  }

  void FollowOthers() override { follows_ = true; }
  std::string_view FollowerLead() const override { return kLead; }

  void Totals(const BillTotals& totals) override {
    answers::Json zones = answers::Json::object();
    for (const tariff::TariffZone zone : tariff::kZones) zones[zone_words_[zone]] = Count(totals.zones[zone]);
    answers::Json sums = answers::Json::object();
    sums["zonen"] = std::move(zones);
    sums["gesamt"] = Count(totals.All());
    sums["abgewiesen"] = totals.refused;
    if (columns_.charged) {
      sums["zu_viel"] = Side(totals.check.over);
      sums["zu_wenig"] = Side(totals.check.under);
    }
    answers::Json notes = answers::Json::array();
    if (totals.first_day) {
      for (const std::string& note : answers::TariffNotes(tariff_, *totals.first_day, *totals.last_day,
                                                          totals.special_rate_days)) {
        notes.push_back(answers::NoteText(note));
      }
    }
    if (totals.All().calls > 0) out_.Append('\n');
    out_.Append("],\n\"summen\": " + answers::JsonText(sums) + ",\n\"hinweise\": " + answers::JsonText(notes) +
                "}\n");
  }

 private:
  static double Dm(int64_t pfennig) { return static_cast<double>(pfennig) / 100.0; }

  static answers::Json Side(const CheckTotals::Side& side) {
    answers::Json json = answers::Json::object();
    json["gespraeche"] = side.calls;
    json["einheiten"] = side.units;
    json["dm"] = Dm(side.pfennig);
    return json;
  }

  answers::Json Count(const CallCount& count) const {
    answers::Json json = answers::Json::object();
    json["gespraeche"] = count.calls;
    const answers::Json charge = answers::ChargeJson(tariff_, count.units);
    json["einheiten"] = charge["einheiten"];
    json["dm"] = charge["dm"];
    return json;
  }

  OutputBuffer& out_;
  const tariff::Tariff& tariff_;
  answers::Utf8Text utf8_;
  tariff::PerZone<std::string> zone_words_;
  BillColumns columns_;
  std::vector<std::string> names_;
  bool follows_ = false;  // a call was written before the next
};

}  // namespace

std::unique_ptr<BillWriter> MakeBillJson(OutputBuffer& out, const tariff::Tariff& tariff,
                                         std::string_view codeset) {
  return std::make_unique<BillJson>(out, tariff, codeset);
}

}  // namespace bill
