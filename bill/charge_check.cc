// Reading the charged field and comparing it.
#include "bill/charge_check.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "base/text.h"
#include "tariff/charges.h"
#include "text/number_text.h"
#include "text/quoted.h"

namespace bill {
namespace {

// The digits of `text` as a number, if it is at least one digit and
// nothing else; one past `most` for any number past it, however long.
std::optional<int64_t> Digits(std::string_view text, int64_t most) {
  // Without this, an empty text would read as 0, and ",50" would pass as an amount without its DM.
  if (text.empty()) return std::nullopt;
  int64_t n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // Capped at each digit, so that no length of input overflows: with `most` at 40000, n stays at
    // 40001 or less. The loop still runs to the end, to refuse a letter after many digits.
    n = std::min(n * 10 + (c - '0'), most + 1);
  }
  return n;
}

}  // namespace

base::Result<int64_t> ReadCharged(const ChargedColumn& column, std::string_view text,
                                  const tariff::Tariff& tariff) {
  const std::string_view value = base::TrimBlanks(text);
  const std::string quoted = std::string(column.name) + " " + text::Quoted(value);
  if (column.in == ChargedIn::Units) {
    const std::optional<int64_t> units = Digits(value, kMostChargedUnits);
    if (!units) return base::Problem{quoted + ": erwartet wird eine ganze Zahl von Einheiten (16)"};
    if (*units > kMostChargedUnits) {
      return base::Problem{quoted + ": höchstens " + std::to_string(kMostChargedUnits)};
    }
    return *units;
  }
  const int64_t most = tariff::PriceOf(tariff, kMostChargedUnits);
  // Only the first mark divides DM from Pfennig, and at most two digits may follow it: "1.234,50"
  // and "1.234" are refused, not read as thousands.
  const size_t mark = value.find_first_of(",.");
  const std::optional<int64_t> dm = Digits(value.substr(0, mark), most / 100);
  std::optional<int64_t> cents = 0;
  if (mark != std::string_view::npos) {
    const std::string_view after = value.substr(mark + 1);
    // "1," is refused for want of digits after its mark; "1,9" is 1 DM 90, hence the times ten.
    cents = after.size() <= 2 ? Digits(after, 99) : std::nullopt;
    if (cents && after.size() == 1) *cents *= 10;
  }
  if (!dm || !cents) {
    return base::Problem{quoted + ": erwartet wird ein Betrag in DM (1,92 oder 1.92)"};
  }
  // Catches a capped DM part too: with `most` at 480000, Digits stops at 4801, and 480100 is past
  // the bound.
  if (*dm * 100 + *cents > most) {
    std::string bound;
    text::AppendDm(bound, most, ',');
    return base::Problem{quoted + ": höchstens " + bound + " DM, der Preis von " +
                         std::to_string(kMostChargedUnits) + " Einheiten"};
  }
  return *dm * 100 + *cents;
}

ChargeCheck CheckCharge(const ChargedColumn& column, int64_t charged, const tariff::Tariff& tariff,
                        int64_t tariff_units) {
  ChargeCheck check;
  check.charged = charged;
  if (column.in == ChargedIn::Units) {
    check.units = charged - tariff_units;
    check.pfennig = tariff::PriceOf(tariff, check.units);
  } else {
    // At 12 Pfennig a unit, 200 charged for 16 units (192) is 8 too much: (8 + 6) / 12 gives 1
    // unit. Division truncates toward zero, so a negative difference is rounded by its size and
    // then negated: -8 gives -1. The unit price must not be 0.
    check.pfennig = charged - tariff::PriceOf(tariff, tariff_units);
    const int64_t unit_price_pfennig = tariff.unit_price_pfennig;
    const int64_t half = unit_price_pfennig / 2;
    check.units = check.pfennig >= 0 ? (check.pfennig + half) / unit_price_pfennig
                                     : -((-check.pfennig + half) / unit_price_pfennig);
  }
  return check;
}

void CheckTotals::Add(const ChargeCheck& check) {
  if (check.Agrees()) return;
  // The side is chosen by Pfennig, since an amount's units may round to 0: 5 Pfennig too much at
  // 12 a unit still counts as a call in `over`.
  const bool too_much = check.pfennig > 0;
  Side& side = too_much ? over : under;
  const int64_t sign = too_much ? 1 : -1;
  ++side.calls;
  side.units += sign * check.units;
  side.pfennig += sign * check.pfennig;
}

void CheckTotals::Add(const CheckTotals& later) {
  // Each side is added to its own, so that charges too high and too low do not cancel out. The
  // pairs hold pointers; copying them still changes the sums of this object.
  for (auto [side, more] : {std::pair{&over, &later.over}, std::pair{&under, &later.under}}) {
    side->calls += more->calls;
    side->units += more->units;
    side->pfennig += more->pfennig;
  }
}

}  // namespace bill
