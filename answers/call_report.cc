// Laying out a planned call: one column per zone, one row per stretch of
// the call with its own tariff period, then the units and the DM.
#include "answers/call_report.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string>
#include <string_view>

#include "dates/day_names.h"
#include "dates/utc_offset_text.h"
#include "tariff/charges.h"
#include "text/cp437.h"
#include "text/number_text.h"
#include "text/padding.h"
#include "wording/shown_day.h"
#include "wording/tariff_notes.h"

namespace answers {
namespace {

using text::operator""_cp437;

constexpr std::string_view kCall = "Gespräch"_cp437;
constexpr size_t kLabelWidth = 28;
constexpr int16_t kZoneWidth = 12;
constexpr size_t kLineWidth = 80;

// HH:MM, with the seconds only where there are any.
std::string TimeText(const dates::LocalDateTime& t) {
  const dates::ClockTime time = dates::TimeOfDay(t);
  return t.second == 0 ? dates::FormatHourMinute(time) : dates::FormatHourMinuteSecond(time);
}

// The name of the offset where the wall clock shows `t` twice, " MESZ" or
// " MEZ", so that the two passes of the repeated hour read apart; empty
// everywhere else.
std::string OffsetNote(const dates::LocalDateTime& t) {
  if (!t.utc_offset || !dates::ShownTwice(t)) return {};
  return " " + dates::OffsetName(*t.utc_offset);
}

std::string DayAndDateText(const dates::LocalDateTime& t) {
  return std::string(dates::DayAbbreviation(dates::DayOfWeek(t.date))) + " " + dates::DateText(t.date);
}

// The time alone on the start's day, with the day after it.
std::string EndText(const dates::LocalDateTime& t, const dates::LocalDateTime& start) {
  if (t.date == start.date) return TimeText(t) + " Uhr" + OffsetNote(t);
  return DayAndDateText(t) + " " + TimeText(t) + " Uhr" + OffsetNote(t);
}

std::string ChangeText(const dates::LocalDateTime& t, const dates::LocalDateTime& start) {
  if (t.date == start.date) return TimeText(t) + " Uhr" + OffsetNote(t);
  return std::string(dates::DayAbbreviation(dates::DayOfWeek(t.date))) + " " + TimeText(t) +
         OffsetNote(t);
}

std::string MinutesText(int32_t minutes) {
  return std::to_string(minutes) + (minutes == 1 ? " Minute" : " Minuten");
}

}  // namespace

void PrintCallReport(std::ostream& out, const tariff::Tariff& tariff, const CallReport& report,
                     const text::TextStyle& style) {
  assert(!report.stretches.empty());
  const dates::LocalDateTime& start = report.start;
  text::WriteLine(
      out,
      text::TextLine().Add(std::string(kCall) + " von " + MinutesText(report.minutes) + " ab " +
                           DayAndDateText(start) + " " + TimeText(start) + " Uhr" +
                           OffsetNote(start) + ", Ende " + EndText(report.end, start)),
      style);
  // The schedule and whether the period changes, on one line where a
  // holiday's name leaves room for both.
  const std::string day_text = wording::DayText({report.day_kind, report.holiday}) + ",";
  const std::string periods = report.stretches.size() > 1
                                  ? "Wechsel der Tarifzeit im " + std::string(kCall)
                                  : std::string("eine Tarifzeit");
  if (day_text.size() + 1 + periods.size() <= kLineWidth) {
    text::WriteLine(out, text::TextLine().Add(day_text + " " + periods), style);
  } else {
    text::WriteLine(out, text::TextLine().Add(day_text), style);
    text::WriteLine(out, text::TextLine().Add(periods), style);
  }
  text::WriteLine(out, text::TextLine(), style);

  text::TextLine names;
  names.Add(text::LeftAligned("", kLabelWidth));
  for (int zone = 0; zone < tariff::kZoneCount; ++zone) {
    names.Add(text::RightAligned(tariff.ZoneName(static_cast<tariff::TariffZone>(zone)), kZoneWidth));
  }
  text::WriteLine(out, names, style);

  text::WriteLine(out, text::TextLine().Add("Sekunden je Einheit"), style);
  for (const PeriodStretch& stretch : report.stretches) {
    std::string label = text::LeftAligned(
        "  ab " + ChangeText(stretch.at, start) + " " + std::string(tariff.PeriodName(stretch.period)),
        kLabelWidth);
    std::array<std::string, tariff::kZoneCount> cells;
    for (int zone = 0; zone < tariff::kZoneCount; ++zone) {
      cells[static_cast<size_t>(zone)] =
          text::HalfSecondsText(stretch.intervals[static_cast<size_t>(zone)], kZoneWidth);
    }
    // A label with the name of an offset may run into the first column's
    // blanks, keeping one, so that the columns stay in their places.
    const size_t overflow = label.size() - kLabelWidth;
    const size_t spare = cells[0].find_first_not_of(' ');
    if (overflow > 0 && spare != std::string::npos && spare > 1) {
      cells[0].erase(0, std::min(overflow, spare - 1));
    }
    text::TextLine row;
    row.Add(label);
    for (const std::string& cell : cells) row.Add(cell);
    text::WriteLine(out, row, style);
  }

  text::TextLine units, charge;
  units.Add(text::LeftAligned("Einheiten", kLabelWidth));
  charge.Add(text::LeftAligned("DM", kLabelWidth));
  for (int zone = 0; zone < tariff::kZoneCount; ++zone) {
    const int32_t n = report.units[static_cast<size_t>(zone)];
    units.Add(text::FormatNumber(n, kZoneWidth));
    charge.Add(text::DmText(tariff::PriceOf(tariff, n), '.', kZoneWidth));
  }
  text::WriteLine(out, units, style);
  text::WriteLine(out, charge, style);

  text::WriteLine(out, text::TextLine(), style);
  for (const std::string& note : wording::TariffNotes(tariff, report.start.date, report.end.date)) {
    text::WriteLine(out, text::TextLine().Add(note), style);
  }
}

}  // namespace answers
