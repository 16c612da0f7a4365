// Writing money as JSON.
#include "text/json_money.h"


namespace text {

// The number is the double nearest to pfennig / 100, and the JSON library
// writes the shortest text that reads back as that double: for any amount
// below 10^15 Pfennig (15 digits, which a double tells apart) that is the
// amount's own decimal text, so no rounding of a double ever shows.
Json DmJson(int64_t pfennig) { return Json(static_cast<double>(pfennig) / 100.0); }

Json ChargeJson(int64_t units, int64_t pfennig) {
  Json charge = Json::object();
  charge["einheiten"] = units;
  charge["dm"] = DmJson(pfennig);
  return charge;
}

}  // namespace text
