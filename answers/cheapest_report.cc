// Laying out the cheapest starts: a block per zone of label, units, DM and
// the starts, under a head that names the call, the span and the schedule.
#include "answers/cheapest_report.h"

#include <string>
#include <string_view>

#include "answers/day_names.h"
#include "answers/local_date_time.h"
#include "answers/shown_day.h"
#include "answers/tariff_notes.h"
#include "answers/utc_offset_text.h"
#include "base/text.h"
#include "console/cp437.h"
#include "console/number_text.h"

namespace answers {
namespace {

using console::operator""_cp437;

constexpr size_t kLabelWidth = 16;
constexpr int16_t kUnitsWidth = 9;
constexpr int16_t kDmWidth = 9;
constexpr size_t kLineWidth = 80;
// The starts begin after the DM and two blanks.
constexpr size_t kStartsColumn = kLabelWidth + kUnitsWidth + kDmWidth + 2;

std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string RightAligned(std::string_view text, size_t width) {
  std::string cell(text);
  if (cell.size() < width) cell.insert(0, width - cell.size(), ' ');
  return cell;
}

// " MESZ" or " MEZ" where the wall clock shows `t` twice, so that the two
// passes of the repeated hour read apart; empty everywhere else.
std::string OffsetNote(const LocalDateTime& t) {
  if (!t.utc_offset || !ShownTwice(t)) return {};
  return " " + OffsetName(*t.utc_offset);
}

std::string DayAndDate(const LocalDateTime& t) {
  return std::string(DayAbbreviation(DayOfWeek(t))) + " " + DateText(t);
}

// "Mo 05.02.1996 14:00 Uhr", the seconds only where there are any.
std::string MomentText(const LocalDateTime& t) {
  const tariff::ClockTime time = TimeOfDay(t);
  return DayAndDate(t) + " " + (t.second == 0 ? tariff::FormatHourMinute(time) : tariff::FormatHourMinuteSecond(time)) +
         " Uhr" + OffsetNote(t);
}

// "Di 06.02. 01:59:35": the date without its year, to the second.
std::string StartText(const LocalDateTime& t) {
  return std::string(DayAbbreviation(DayOfWeek(t))) + " " + DateText(t).substr(0, 6) + " " +
         tariff::FormatHourMinuteSecond(TimeOfDay(t)) + OffsetNote(t);
}

// The first and the last start of a run; the second without its day when
// it is the first's.
struct RunText {
  std::string first, last;  // last empty for a run of one second
};

RunText TextOfRun(const tariff::StartRun& run) {
  const LocalDateTime first = LocalDateTimeAt(run.first), last = LocalDateTimeAt(run.last);
  RunText text{StartText(first), {}};
  if (run.last == run.first) return text;
  text.last = "bis " + (SameDay(first, last) ? tariff::FormatHourMinuteSecond(TimeOfDay(last)) + OffsetNote(last)
                                              : StartText(last));
  return text;
}

// A row of the block: label, units, DM, starts; a row too wide for the
// window goes on with "bis ..." in the starts' column below.
void WriteRow(std::ostream& out, std::string_view label, std::string units, std::string dm,
              const RunText& starts, const TextStyle& style) {
  std::string line = Padded(std::string(label), kLabelWidth) + RightAligned(units, kUnitsWidth) +
                     RightAligned(dm, kDmWidth) + "  " + starts.first;
  const std::string rest = starts.last.empty() ? "" : " " + starts.last;
  if (line.size() + rest.size() <= kLineWidth) {
    WriteLine(out, TextLine().Add(line + rest), style);
    return;
  }
  WriteLine(out, TextLine().Add(line), style);
  WriteLine(out, TextLine().Add(std::string(kStartsColumn, ' ') + starts.last), style);
}

void WriteCharged(std::ostream& out, std::string_view label, const tariff::StartRun& run,
                  const TextStyle& style) {
  WriteRow(out, label, std::to_string(run.charge.units), console::DmText(run.charge.pfennig, '.'),
           TextOfRun(run), style);
}

void WriteZone(std::ostream& out, const tariff::Tariff& tariff, const CheapestStarts& starts,
               const ZoneStarts& zone, const TextStyle& style) {
  WriteLine(out,
            TextLine().Add(Padded(std::string(base::TrimBlanks(tariff.ZoneName(zone.zone))), kLabelWidth) +
                           RightAligned("Einheiten", kUnitsWidth) + RightAligned("DM", kDmWidth) + "  Beginn"),
            style);
  WriteCharged(out, "  sofort", {starts.from, starts.from, zone.at_once}, style);
  for (size_t i = 0; i < zone.cheapest_runs.size() && i < kShownCheapestRuns; ++i) {
    if (i == 0) {
      WriteCharged(out, "  am günstigsten"_cp437, zone.cheapest_runs[i], style);
    } else {
      WriteRow(out, "", "", "", TextOfRun(zone.cheapest_runs[i]), style);
    }
  }
  if (zone.cheapest_runs.size() > kShownCheapestRuns) {
    const size_t more = zone.cheapest_runs.size() - kShownCheapestRuns;
    WriteRow(out, "", "", "",
             {"und " + std::to_string(more) + (more == 1 ? " weiterer Zeitraum" : std::string(" weitere Zeiträume"_cp437)), {}},
             style);
  }
  WriteRow(out, "  Ersparnis", "", console::DmText(zone.at_once.pfennig - zone.cheapest.pfennig, '.'), {}, style);
  for (size_t i = 0; i < zone.sooner.size(); ++i) {
    WriteCharged(out, i == 0 ? "  früher"_cp437 : "", zone.sooner[i], style);
  }
}

}  // namespace

void PrintCheapestReport(std::ostream& out, const tariff::Tariff& tariff, const CheapestStarts& starts,
                         const TextStyle& style) {
  const LocalDateTime from = LocalDateTimeAt(starts.from), until = LocalDateTimeAt(starts.until);
  WriteLine(out,
            TextLine().Add(std::string("Günstigster Beginn für ein Gespräch von"_cp437) + " " +
                           std::to_string(starts.minutes) + (starts.minutes == 1 ? " Minute" : " Minuten")),
            style);
  WriteLine(out, TextLine().Add("Beginn ab " + MomentText(from) + " bis " + MomentText(until)), style);
  if (starts.chosen) {
    WriteLine(out, TextLine().Add(DayText(ShownDay{*starts.chosen, std::nullopt}) + std::string(" für jeden Beginn"_cp437)),
              style);
  } else {
    WriteLine(out, TextLine().Add(std::string("Tarif des Tages, an dem das Gespräch beginnt"_cp437)), style);
  }
  for (const HolidayInSpan& day : starts.holidays) {
    WriteLine(out, TextLine().Add(DayAndDate(day.day) + " " + DayText(ShownDay{tariff::DayKind::Weekend, day.holiday})),
              style);
  }
  for (const ZoneStarts& zone : starts.zones) {
    WriteLine(out, TextLine(), style);
    WriteZone(out, tariff, starts, zone, style);
  }
  WriteLine(out, TextLine(), style);
  const LocalDateTime last_end = LocalDateTimeAt(starts.until + std::time_t{starts.minutes} * 60);
  for (const std::string& note : TariffNotes(tariff, CalendarDayOf(from), CalendarDayOf(last_end))) {
    WriteLine(out, TextLine().Add(note), style);
  }
}

}  // namespace answers
