// The notes the answers without the full screen (--print, --call, --bill)
// print below their figures about the tariff they show: its name and the
// day it took effect; a line when the days asked about lie before that
// day, on or after a later change whose figures are not shown, or in a
// special rate whose figures are not known; and the weekend rate when one
// is booked. Texts are code page 437 pieces for a TextLine.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "dates/calendar_day.h"
#include "tariff/tables.h"

namespace wording {

// Which of the tariff's special rates not held (by their index in
// Tariff::special_rates_not_held) an answer's days met.
using SpecialRateDays = std::array<bool, tariff::kSpecialRateSpans>;

// Those that `day` lies in.
SpecialRateDays SpecialRatesOn(const tariff::Tariff& tariff, const dates::CalendarDay& day);

// One line per note for an answer about the days `first` to `last`:
// always the tariff with its first day ("Tarif der Deutschen Telekom vom
// 01.01.1996"), then whether it was not yet in force at `first`, then
// whether `last` lies on or after its revision, then each special rate not
// held that the days `met`; then, with a booked weekend rate, that it is
// applied and its monthly fee is in no call's price, and whether days
// before its first day were charged without it. A failed reading's date
// (all zeros) is no day and gets none but the first. At most 80 columns
// each.
std::vector<std::string> TariffNotes(const tariff::Tariff& tariff, const dates::CalendarDay& first,
                                     const dates::CalendarDay& last, const SpecialRateDays& met);
// The same for an answer about every day from `first` to `last`.
std::vector<std::string> TariffNotes(const tariff::Tariff& tariff, const dates::CalendarDay& first,
                                     const dates::CalendarDay& last);

// TT.MM.JJJJ: "01.12.1996".
std::string DayDate(const dates::CalendarDay& day);

}  // namespace wording
