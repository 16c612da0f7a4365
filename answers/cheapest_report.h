// The answer to --cheapest: for each zone, the cost of starting at once,
// the starts at which the call costs least with what they save, and the
// cheaper starts that come sooner; the starts as intervals exact to the
// second, both ends included. Below them the notes on the tariff
// (tariff_notes.h) for the days the calls may touch.
//
//   Fern            Einheiten       DM  Beginn
//     sofort              145    17.40  Mo 05.02. 14:00:00
//     am günstigsten       16     1.92  Di 06.02. 01:59:35 bis 04:31:59
//     Ersparnis                  15.48
//     früher               91    10.92  Mo 05.02. 17:59:35 bis 20:30:19
#pragma once

#include <cstddef>
#include <ostream>

#include "answers/cheapest_starts.h"
#include "tariff/tables.h"
#include "text/plain_text.h"

namespace answers {

// How many cheapest intervals the text shows of each zone; it counts the
// others (the JSON has them all).
inline constexpr size_t kShownCheapestRuns = 8;

void PrintCheapestReport(std::ostream& out, const tariff::Tariff& tariff,
                         const CheapestStarts& starts, const text::TextStyle& style);

}  // namespace answers
