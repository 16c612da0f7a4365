// The bill checked against the tariff: a column of what the bill charged
// for each call, in units (Einheiten) or as an amount in DM (Betrag or DM,
// decimal comma or point), read field by field and compared with the
// tariff's price of the call, in whole units and integer Pfennig.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/result.h"
#include "tariff/tables.h"

namespace bill {

enum class ChargedIn : uint8_t { Units, Amount };

// Where the input's column of charges stands and what it holds.
struct ChargedColumn {
  size_t index = 0;
  ChargedIn in = ChargedIn::Units;
  std::string_view name;  // "Einheiten", "Betrag" or "DM", for messages
};

// The most a bill may charge for one call, in units or as the amount of as
// many units: more than the longest call it may list (99:59:59) costs at
// the shortest interval, and few enough that the table's difference
// columns keep every row within 80 columns.
inline constexpr int64_t kMostChargedUnits = 40000;

// A charge as the bill wrote it: units, or Pfennig for an amount, at most
// kMostChargedUnits or their price in `tariff`. Blanks around it do not
// count; an empty field cannot be read.
base::Result<int64_t> ReadCharged(const ChargedColumn& column, std::string_view text,
                                  const tariff::Tariff& tariff);

// What the bill charged more than the tariff (less, when negative). An
// amount's difference in units is its Pfennig in units of the tariff's
// price, rounded to the nearest.
struct ChargeCheck {
  int64_t charged = 0;  // as read: units or Pfennig
  int64_t units = 0;
  int64_t pfennig = 0;
  bool Agrees() const { return pfennig == 0; }
};

ChargeCheck CheckCharge(const ChargedColumn& column, int64_t charged, const tariff::Tariff& tariff,
                        int64_t tariff_units);

// The calls charged too much and too little, and by how much in sum.
struct CheckTotals {
  struct Side {
    int64_t calls = 0, units = 0, pfennig = 0;
  };
  Side over, under;  // under: the sums are positive, what the bill charged too little

  void Add(const ChargeCheck& check);
  void Add(const CheckTotals& later);
  bool AllAgree() const { return over.calls == 0 && under.calls == 0; }
};

}  // namespace bill
