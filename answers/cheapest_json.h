// --cheapest as JSON (--json), for scripts: the figures of the text, every
// cheapest interval included (shown here on few lines).
//
//   {"beginn": "1996-02-05T14:00:00+01:00", "bis": "1996-02-12T14:00:00+01:00", "minuten": 30,
//    "tagesart": "Werktag" (only with --workday or --weekend),
//    "feiertage": [{"datum": "1996-04-05", "feiertag": "Karfreitag"}] (holidays among the days),
//    "zonen": {"Fern": {
//      "sofort": {"ab": "1996-02-05T14:00:00+01:00", "einheiten": 145, "dm": 17.4},
//      "am_guenstigsten": [{"ab": "1996-02-06T01:59:35+01:00", "bis": "1996-02-06T04:31:59+01:00",
//                           "einheiten": 16, "dm": 1.92}, ...],
//      "ersparnis_dm": 15.48,
//      "frueher": [{"ab": ..., "bis": ..., "einheiten": 91, "dm": 10.92}, ...]}, ...},
//    "hinweise": [...]}
// An interval's "ab" and "bis" are its first and its last start.
#pragma once

#include <ostream>

#include "answers/cheapest_starts.h"
#include "tariff/tables.h"

namespace answers {

void PrintCheapestJson(std::ostream& out, const tariff::Tariff& tariff, const CheapestStarts& starts);

}  // namespace answers
