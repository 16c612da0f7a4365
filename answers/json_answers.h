// --print and --call as JSON (--json), for scripts: the same figures as the
// text answers, as one JSON document (shown here on few lines).
//
// --print --json:
//   {"datum": "1996-02-05", "uhrzeit": "10:30:00", "tagesart": "Werktag",
//    "feiertag": "Ostermontag" (only on a holiday charged as a weekend day,
//      "Sondertarif zwischen den Jahren" on a day between the years),
//    "tarifzeiten": [{"beginn": "00:00:00", "ende": "02:00:00", "tarifzeit": "Mondschein",
//      "gilt": false, "sekunden_je_einheit": {"City": 240.0, ...},
//      "kosten": [{"minuten": 1, "zonen": {"City": {"einheiten": 1, "dm": 0.12}, ...}},
//                 ...]}, ...]}
// --call --json:
//   {"beginn": "1996-02-05T17:55:00+01:00", "ende": "1996-02-05T18:20:00+01:00", "minuten": 25,
//    "tagesart": "Werktag", "feiertag" as above,
//    "tarifzeiten": [{"ab": "1996-02-05T17:55:00+01:00", "tarifzeit": "Nachmittag",
//      "sekunden_je_einheit": {"City": 90.0, ...}}, ...],
//    "zonen": {"City": {"einheiten": 12, "dm": 1.44}, ...}}
// Both end with "hinweise", the notes on the tariff that the text answers
// print below their figures, as a list of texts.
#pragma once

#include <optional>
#include <ostream>

#include "answers/call_report.h"
#include "tariff/day_table.h"
#include "tariff/holidays.h"
#include "tariff/tables.h"

namespace answers {

// `holiday`: the holiday that the table's schedule follows from, if any.
void PrintTariffJson(std::ostream& out, const tariff::Tariff& tariff, const tariff::DayTable& table,
                     std::optional<tariff::Holiday> holiday);
void PrintCallJson(std::ostream& out, const tariff::Tariff& tariff, const CallReport& report);

}  // namespace answers
