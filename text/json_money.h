// Money in the JSON answers: DM as a JSON number with at most two decimals,
// made from whole Pfennig, and a charge as {"einheiten": 12, "dm": 1.44}.
#pragma once

#include <cstdint>
#include <string>

#include "text/json_text.h"

namespace text {

// The DM of `pfennig` as a JSON number: 192 is written 1.92, 120 is 1.2 and
// 0 is 0.0, the shortest text that reads back as the same number.
Json DmJson(int64_t pfennig);

// The text of DmJson(pfennig) appended to `out`, for a row written piece by
// piece: the DM text of the amount without a zero at its end.
void AppendDmJson(std::string& out, int64_t pfennig);

// {"einheiten": units, "dm": pfennig as DmJson}.
Json ChargeJson(int64_t units, int64_t pfennig);

}  // namespace text
