// Looking up the German day names.
#include "dates/day_names.h"

#include <cassert>
#include <cstddef>

#include "base/text.h"

namespace dates {
namespace {

// The range is guarded by the assert alone, so with NDEBUG set a caller's index outside 0 to 6
// goes unchecked into the table.
const DayName& Day(int day_of_week) {
  assert(day_of_week >= 0 && day_of_week <= 6);
  return kDayNames[static_cast<size_t>(day_of_week)];
}

}  // namespace

std::string_view DayAbbreviation(int day_of_week) { return Day(day_of_week).abbreviation; }

std::string_view FullDayName(int day_of_week) { return Day(day_of_week).name; }

std::optional<int> DayOfWeekNamed(std::string_view text) {
  // Only one mark comes off: "Mo.." becomes "Mo." and names no day.
  if (text.ends_with('.') || text.ends_with(',')) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  for (int day = 0; day < static_cast<int>(kDayNames.size()); ++day) {
    const DayName& d = Day(day);
    for (const std::string_view name : {d.abbreviation, d.name, d.other_name}) {
      // Names are compared whole, so "Mon" matches neither "Mo" nor "Montag".
      if (!name.empty() && base::SameIgnoringAsciiCase(text, name)) return day;
    }
  }
  return std::nullopt;
}

}  // namespace dates
