// The totals of a bill and the number texts of its outputs.
#include "bill/bill_writer.h"

namespace bill {

// Sums up a bill's calls, units, refused lines and days, and appends numbers to a text the caller
// owns. The totals grow by single calls or by merging those of another piece. AppendDm writes the
// sign and the decimal mark itself and leaves the whole marks to AppendInteger.
void BillTotals::Add(tariff::TariffZone zone, int32_t units, const tariff::CalendarDay& day) {
  ++zones[zone].calls;
  zones[zone].units += units;
  if (!first_day || day < *first_day) first_day = day;
  if (!last_day || day > *last_day) last_day = day;
}

void BillTotals::Add(const BillTotals& later) {
  for (const tariff::TariffZone zone : tariff::kZones) {
    zones[zone].calls += later.zones[zone].calls;
    zones[zone].units += later.zones[zone].units;
  }
  refused += later.refused;
  for (size_t i = 0; i < special_rate_days.size(); ++i) {
    special_rate_days[i] = special_rate_days[i] || later.special_rate_days[i];
  }
  check.Add(later.check);
  if (later.first_day && (!first_day || *later.first_day < *first_day)) first_day = later.first_day;
  if (later.last_day && (!last_day || *later.last_day > *last_day)) last_day = later.last_day;
}

CallCount BillTotals::All() const {
  CallCount all;
  for (const CallCount& zone : zones) {
    all.calls += zone.calls;
    all.units += zone.units;
  }
  return all;
}

void AppendInteger(std::string& text, int64_t n) {
  char digits[24];
  size_t at = sizeof(digits);
  const bool negative = n < 0;
  // Negated as unsigned, since the magnitude of the smallest int64_t does not fit the signed type.
  uint64_t rest = negative ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  // Fills the digits from the back, lowest first; the body runs once even for 0, which gives "0".
  do {
    digits[--at] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (negative) digits[--at] = '-';
  text.append(digits + at, sizeof(digits) - at);
}

void AppendDm(std::string& text, int64_t pfennig, char decimal_mark) {
  if (pfennig < 0) {
    // The sign is written here because -5 / 100 is 0 and would lose it: -5 with a comma gives
    // "-0,05".
    text += '-';
    pfennig = -pfennig;
  }
  AppendInteger(text, pfennig / 100);
  text += decimal_mark;
  text += static_cast<char>('0' + pfennig % 100 / 10);
  text += static_cast<char>('0' + pfennig % 10);
}

void AppendBlanks(std::string& text, size_t count) { text.append(count, ' '); }

}  // namespace bill
