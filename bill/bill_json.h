// The bill as JSON (--json), written call by call as the input is read,
// one line per call, each whole with its line end; the comma between two
// calls begins the later one's line:
//
//   {"gespraeche": [
//   {"zeile": 2, "beginn": "1996-02-05T10:30:00+01:00", "dauer": 183, "zone": "Fern",
//    "tagesart": "Werktag", "einheiten": 16, "dm": 1.92, "spalten": {"Nummer": "..."}}
//   ,{... "feiertag": "Ostermontag" in a call on a holiday charged as a weekend day
//    (or "Sondertarif zwischen den Jahren"), ...}
//   ...
//   ],
//   "summen": {"zonen": {"City": {"gespraeche": 1, "einheiten": 1, "dm": 0.12}, ...},
//              "gesamt": {...}, "abgewiesen": 1},
//   "hinweise": ["Tarif der Deutschen Telekom vom 01.01.1996"]}
//
// "spalten" holds the other columns of the row by their header names (a
// column without a name, or with a name taken already, as "Spalte 4"),
// their text in UTF-8 (from the locale's character set where it was not).
// "hinweise" are the notes on the tariff that the table prints below its
// totals (tariff_notes.h), for the days the calls began on. Without
// "summen" the document is not closed: the input was not read to its end.
#pragma once

#include <memory>
#include <string_view>

#include "bill/bill_writer.h"
#include "tariff/tables.h"

namespace bill {

// `codeset`: the locale's, for the text of other columns that is not UTF-8.
std::unique_ptr<BillWriter> MakeBillJson(OutputBuffer& out, const tariff::Tariff& tariff,
                                         std::string_view codeset);

}  // namespace bill
