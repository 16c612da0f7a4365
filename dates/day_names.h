// The German names of the days of the week, in the calendar's order from
// Sunday (0) to Saturday (6): the two-letter abbreviation the screens show,
// the full name, and the names a user may write for a day.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace dates {

struct DayName {
  std::string_view abbreviation;  // as the overview's header shows it
  std::string_view name;
  std::string_view other_name;    // a second full name in use, or empty
};

inline constexpr std::array<DayName, 7> kDayNames = {{
    {"So", "Sonntag", ""},
    {"Mo", "Montag", ""},
    {"Di", "Dienstag", ""},
    {"Mi", "Mittwoch", ""},
    {"Do", "Donnerstag", ""},
    {"Fr", "Freitag", ""},
    {"Sa", "Samstag", "Sonnabend"},
}};

// REQUIRES: 0 <= day_of_week <= 6.
std::string_view DayAbbreviation(int day_of_week);
std::string_view FullDayName(int day_of_week);

// The day of the week (0 Sunday) that `text` names by its abbreviation or
// a full name, in any case, with a full stop or a comma after it ("Sa.",
// "montag", "Sonnabend,"); nothing for any other text.
std::optional<int> DayOfWeekNamed(std::string_view text);

}  // namespace dates
