// Writing money as JSON.
#include "text/json_money.h"

#include "text/number_text.h"

namespace text {
namespace {

// Amounts below this many Pfennig either way have 15 digits at most.
constexpr int64_t kFifteenDigits = 1'000'000'000'000'000;

}  // namespace

// The number is the double nearest to pfennig / 100, and the JSON library
// writes the shortest text that reads back as that double: for any amount
// below 10^15 Pfennig (15 digits, which a double tells apart) that is the
// amount's own decimal text, so no rounding of a double ever shows.
Json DmJson(int64_t pfennig) { return Json(static_cast<double>(pfennig) / 100.0); }

void AppendDmJson(std::string& out, int64_t pfennig) {
  if (pfennig <= -kFifteenDigits || pfennig >= kFifteenDigits) {
    out += JsonText(DmJson(pfennig));
    return;
  }
  // "1.20" as 1.2 and "1.00" as 1.0: a double's shortest text keeps one
  // decimal at least.
  char buffer[kMaxDmTextLength];
  char* end = buffer + sizeof buffer;
  char* const begin = WriteDmText(end, pfennig, '.');
  if (end[-1] == '0') --end;
  out.append(begin, static_cast<size_t>(end - begin));
}

Json ChargeJson(int64_t units, int64_t pfennig) {
  Json charge = Json::object();
  charge["einheiten"] = units;
  charge["dm"] = DmJson(pfennig);
  return charge;
}

}  // namespace text
