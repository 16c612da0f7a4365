// Reading the header of a bill.
#include "bill/bill_columns.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/text.h"
#include "bill/bill_fields.h"
#include "text/quoted.h"

namespace bill {
namespace {

// FindColumns copies the places found by index into start, duration and zone, so the order here
// must stay that of the members of BillColumns.
constexpr std::array<std::string_view, 3> kNames = {"Beginn", "Dauer", "Zone"};
// The columns of what the bill charged, the first one found compared.
constexpr std::array<ChargedColumn, 3> kChargedColumns = {
    ChargedColumn{0, ChargedIn::Units, "Einheiten"}, ChargedColumn{0, ChargedIn::Amount, "Betrag"},
    ChargedColumn{0, ChargedIn::Amount, "DM"}};

bool SameName(std::string_view field, std::string_view name) {
  return base::SameIgnoringAsciiCase(base::TrimBlanks(field), name);
}

}  // namespace

base::Result<BillColumns> FindColumns(const CsvRecord& header) {
  std::array<std::optional<size_t>, kNames.size()> found;
  for (size_t i = 0; i < header.fields.size(); ++i) {
    for (size_t n = 0; n < kNames.size(); ++n) {
      if (!SameName(header.fields[i].text, kNames[n])) continue;
      // A repeat is refused as soon as it is met, before missing columns are looked for:
      // "Beginn;Beginn" is told of the double Beginn, not of the missing Dauer.
      if (found[n]) {
        return base::Problem{"die Spalte \"" + std::string(kNames[n]) +
                               "\" steht zweimal in der Kopfzeile"};
      }
      found[n] = i;
    }
  }
  std::string missing;
  for (size_t n = 0; n < kNames.size(); ++n) {
    if (found[n]) continue;
    if (!missing.empty()) missing += ", ";
    missing += "\"" + std::string(kNames[n]) + "\"";
  }
  if (!missing.empty()) {
    std::string seen;
    for (const CsvField& field : header.fields) {
      if (!seen.empty()) seen += ", ";
      seen += text::Quoted(base::TrimBlanks(field.text));
    }
    // The names themselves hold no comma, so a comma in the joined list means that at least two
    // are missing.
    const bool one = missing.find(',') == std::string::npos;
    return base::Problem{std::string(one ? "in der Kopfzeile fehlt die Spalte "
                                           : "in der Kopfzeile fehlen die Spalten ") +
                           missing + "; gefunden: " + seen};
  }
  // With nothing missing, all three places are set and may be dereferenced.
  BillColumns columns{*found[0], *found[1], *found[2], header.fields.size(), std::nullopt};
  // A column of units is compared before one of an amount; only the column
  // compared must be named once.
  for (const ChargedColumn& kind : kChargedColumns) {
    // Looked for afresh for each kind. With "DM;Einheiten;DM" the loop ends at Einheiten, so the
    // repeated DM is no error; "Betrag;betrag" is one.
    std::optional<size_t> at;
    for (size_t i = 0; i < header.fields.size(); ++i) {
      if (!SameName(header.fields[i].text, kind.name)) continue;
      if (at) {
        return base::Problem{"die Spalte \"" + std::string(kind.name) +
                             "\" steht zweimal in der Kopfzeile"};
      }
      at = i;
    }
    if (at) {
      // The index 0 in kChargedColumns is only a placeholder, replaced here by the column's place
      // in the header.
      columns.charged = ChargedColumn{*at, kind.in, kind.name};
      break;
    }
  }
  return columns;
}

}  // namespace bill
