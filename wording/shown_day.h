// Which day schedule an answer without the full screen (--print, --call)
// shows and why, naming the holiday that made a weekday a weekend day.
#pragma once

#include <optional>
#include <string>

#include "tariff/calendar.h"
#include "tariff/holidays.h"
#include "tariff/tables.h"

namespace wording {

// The schedule an answer shows, and the holiday it follows from, if any.
struct ShownDay {
  tariff::DayKind kind = tariff::DayKind::Workday;
  std::optional<tariff::Holiday> holiday;
  bool operator==(const ShownDay&) const = default;
};

// The day schedule of `date`, or the one the user `chosen` (--workday,
// --weekend), which follows from no holiday whatever the day is.
ShownDay DayToShow(const tariff::Tariff& tariff, const dates::CalendarDay& date,
                   std::optional<tariff::DayKind> chosen);

// "Werktagstarif", "Wochenendtarif", or for a holiday
// "Feiertag (1. Weihnachtstag): Wochenendtarif", and for a day between the
// years "Sondertarif zwischen den Jahren: Wochenendtarif".
std::string DayText(const ShownDay& day);

}  // namespace wording
