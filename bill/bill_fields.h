// The fields of a call on a bill besides its start: the length (Dauer) in
// whole seconds or as [H:]MM:SS, and the zone by the tariff's own names,
// case and blanks free ("Region 50", "region50", "REGION 50"). A field that
// cannot be read says in German what was expected.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"
#include "tariff/tables.h"

namespace bill {

// The longest call a bill may list: 99:59:59.
inline constexpr int32_t kMaxBillCallSeconds = 100 * 3600 - 1;

// "183", "3:03", "03:03" or "0:03:03" as 183 seconds; minutes may pass 59
// without hours ("75:00"). Blanks around the text do not count.
base::Result<int32_t> ReadDuration(std::string_view text);

// Zones by the names of a tariff.
class ZoneNames {
 public:
  explicit ZoneNames(const tariff::Tariff& tariff);
  base::Result<tariff::TariffZone> Read(std::string_view text) const;

 private:
  // A name in lower case without blanks, short enough for every zone.
  struct Key {
    std::array<char, 15> chars{};
    size_t length = 0;  // 0 for a text too long to be a zone
    bool operator==(const Key&) const = default;
  };
  static Key KeyOf(std::string_view text);

  std::array<Key, tariff::kZoneCount> keys_;
  std::array<std::string_view, tariff::kZoneCount> names_;  // as the tariff spells them
  std::string listed_;  // "City, Region 50, Region 200 oder Fern"
};


}  // namespace bill
