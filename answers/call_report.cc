// Laying out a planned call: one column per zone, one row per stretch of
// the call with its own tariff period, then the units and the DM.
#include "answers/call_report.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string>
#include <string_view>

#include "answers/day_names.h"
#include "answers/shown_day.h"
#include "answers/tariff_notes.h"
#include "answers/utc_offset_text.h"
#include "base/text.h"
#include "console/cp437.h"
#include "console/number_text.h"
#include "tariff/charges.h"

namespace answers {
namespace {

using console::operator""_cp437;

constexpr std::string_view kCall = "Gespräch"_cp437;
constexpr int16_t kLabelWidth = 28;
constexpr int16_t kZoneWidth = 12;
constexpr size_t kLineWidth = 80;

std::string RightAligned(std::string_view text, int16_t width) {
  std::string cell(text);
  if (cell.size() < static_cast<size_t>(width)) cell.insert(0, static_cast<size_t>(width) - cell.size(), ' ');
  return cell;
}

std::string LeftAligned(std::string text, int16_t width) {
  if (text.size() < static_cast<size_t>(width)) text.append(static_cast<size_t>(width) - text.size(), ' ');
  return text;
}

// HH:MM, with the seconds only where there are any.
std::string TimeText(const LocalDateTime& t) {
  const tariff::ClockTime time = TimeOfDay(t);
  return t.second == 0 ? tariff::FormatHourMinute(time) : tariff::FormatHourMinuteSecond(time);
}

// The name of the offset where the wall clock shows `t` twice, " MESZ" or
// " MEZ", so that the two passes of the repeated hour read apart; empty
// everywhere else.
std::string OffsetNote(const LocalDateTime& t) {
  if (!t.utc_offset || !ShownTwice(t)) return {};
  return " " + OffsetName(*t.utc_offset);
}

std::string DayAndDateText(const LocalDateTime& t) {
  return std::string(DayAbbreviation(DayOfWeek(t))) + " " + DateText(t);
}

// The time alone on the start's day, with the day after it.
std::string EndText(const LocalDateTime& t, const LocalDateTime& start) {
  if (SameDay(t, start)) return TimeText(t) + " Uhr" + OffsetNote(t);
  return DayAndDateText(t) + " " + TimeText(t) + " Uhr" + OffsetNote(t);
}

std::string ChangeText(const LocalDateTime& t, const LocalDateTime& start) {
  if (SameDay(t, start)) return TimeText(t) + " Uhr" + OffsetNote(t);
  return std::string(DayAbbreviation(DayOfWeek(t))) + " " + TimeText(t) + OffsetNote(t);
}

std::string MinutesText(int32_t minutes) {
  return std::to_string(minutes) + (minutes == 1 ? " Minute" : " Minuten");
}

}  // namespace

void PrintCallReport(std::ostream& out, const tariff::Tariff& tariff, const CallReport& report,
                     const TextStyle& style) {
  assert(!report.stretches.empty());
  const LocalDateTime& start = report.start;
  WriteLine(out,
            TextLine().Add(std::string(kCall) + " von " + MinutesText(report.minutes) + " ab " +
                           DayAndDateText(start) + " " + TimeText(start) + " Uhr" +
                           OffsetNote(start) + ", Ende " +
                           EndText(report.end, start)),
            style);
  // The schedule and whether the period changes, on one line where a
  // holiday's name leaves room for both.
  const std::string day_text = DayText({report.day_kind, report.holiday}) + ",";
  const std::string periods = report.stretches.size() > 1
                                  ? "Wechsel der Tarifzeit im " + std::string(kCall)
                                  : std::string("eine Tarifzeit");
  if (day_text.size() + 1 + periods.size() <= kLineWidth) {
    WriteLine(out, TextLine().Add(day_text + " " + periods), style);
  } else {
    WriteLine(out, TextLine().Add(day_text), style);
    WriteLine(out, TextLine().Add(periods), style);
  }
  WriteLine(out, TextLine(), style);

  TextLine names;
  names.Add(std::string(kLabelWidth, ' '));
  for (int zone = 0; zone < tariff::kZoneCount; ++zone) {
    names.Add(RightAligned(base::TrimBlanks(tariff.ZoneName(static_cast<tariff::TariffZone>(zone))), kZoneWidth));
  }
  WriteLine(out, names, style);

  WriteLine(out, TextLine().Add("Sekunden je Einheit"), style);
  for (const PeriodStretch& stretch : report.stretches) {
    std::string label = LeftAligned("  ab " + ChangeText(stretch.at, start) + " " +
                                        std::string(base::TrimBlanks(tariff.PeriodName(stretch.period))),
                                    kLabelWidth);
    std::array<std::string, tariff::kZoneCount> cells;
    for (int zone = 0; zone < tariff::kZoneCount; ++zone) {
      cells[static_cast<size_t>(zone)] =
          console::HalfSecondsText(stretch.intervals[static_cast<size_t>(zone)], kZoneWidth);
    }
    // A label with the name of an offset may run into the first column's
    // blanks, keeping one, so that the columns stay in their places.
    const size_t overflow = label.size() - static_cast<size_t>(kLabelWidth);
    const size_t spare = cells[0].find_first_not_of(' ');
    if (overflow > 0 && spare != std::string::npos && spare > 1) {
      cells[0].erase(0, std::min(overflow, spare - 1));
    }
    TextLine row;
    row.Add(label);
    for (const std::string& cell : cells) row.Add(cell);
    WriteLine(out, row, style);
  }

  TextLine units, charge;
  units.Add(LeftAligned("Einheiten", kLabelWidth));
  charge.Add(LeftAligned("DM", kLabelWidth));
  for (int zone = 0; zone < tariff::kZoneCount; ++zone) {
    const int32_t n = report.units[static_cast<size_t>(zone)];
    units.Add(console::FormatNumber(n, kZoneWidth));
    charge.Add(console::DmText(tariff::PriceOf(tariff, n), '.', kZoneWidth));
  }
  WriteLine(out, units, style);
  WriteLine(out, charge, style);

  WriteLine(out, TextLine(), style);
  for (const std::string& note : TariffNotes(tariff, CalendarDayOf(report.start), CalendarDayOf(report.end))) {
    WriteLine(out, TextLine().Add(note), style);
  }
}

}  // namespace answers
