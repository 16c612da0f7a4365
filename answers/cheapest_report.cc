// Laying out the cheapest starts: a block per zone of label, units, DM and
// the starts, under a head that names the call, the span and the schedule.
#include "answers/cheapest_report.h"

#include <string>
#include <string_view>

#include "dates/day_names.h"
#include "dates/local_date_time.h"
#include "dates/utc_offset_text.h"
#include "text/cp437.h"
#include "text/number_text.h"
#include "text/padding.h"
#include "wording/shown_day.h"
#include "wording/tariff_notes.h"

namespace answers {
namespace {

using text::operator""_cp437;

constexpr size_t kLabelWidth = 16;
constexpr int16_t kUnitsWidth = 9;
constexpr int16_t kDmWidth = 9;
constexpr size_t kLineWidth = 80;
// The starts begin after the DM and two blanks.
constexpr size_t kStartsColumn = kLabelWidth + kUnitsWidth + kDmWidth + 2;

// " MESZ" or " MEZ" where the wall clock shows `t` twice, so that the two
// passes of the repeated hour read apart; empty everywhere else.
std::string OffsetNote(const dates::LocalDateTime& t) {
  if (!t.utc_offset || !dates::ShownTwice(t)) return {};
  return " " + dates::OffsetName(*t.utc_offset);
}

std::string DayAndDate(const dates::CalendarDay& day) {
  return std::string(dates::DayAbbreviation(dates::DayOfWeek(day))) + " " + dates::DateText(day);
}

// "Mo 05.02.1996 14:00 Uhr", the seconds only where there are any.
std::string MomentText(const dates::LocalDateTime& t) {
  const dates::ClockTime time = dates::TimeOfDay(t);
  return DayAndDate(t.date) + " " +
         (t.second == 0 ? dates::FormatHourMinute(time) : dates::FormatHourMinuteSecond(time)) +
         " Uhr" + OffsetNote(t);
}

// "Di 06.02. 01:59:35": the date without its year, to the second.
std::string StartText(const dates::LocalDateTime& t) {
  return std::string(dates::DayAbbreviation(dates::DayOfWeek(t.date))) + " " +
         dates::DateText(t.date).substr(0, 6) + " " +
         dates::FormatHourMinuteSecond(dates::TimeOfDay(t)) + OffsetNote(t);
}

// The first and the last start of a run; the second without its day when
// it is the first's.
struct RunText {
  std::string first, last;  // last empty for a run of one second
};

RunText TextOfRun(const tariff::StartRun& run) {
  const dates::LocalDateTime first = dates::LocalDateTimeAt(run.first),
                             last = dates::LocalDateTimeAt(run.last);
  RunText text{StartText(first), {}};
  if (run.last == run.first) return text;
  text.last =
      "bis " + (first.date == last.date
                    ? dates::FormatHourMinuteSecond(dates::TimeOfDay(last)) + OffsetNote(last)
                    : StartText(last));
  return text;
}

// A row of the block: label, units, DM, starts; a row too wide for the
// window goes on with "bis ..." in the starts' column below.
void WriteRow(std::ostream& out, std::string_view label, std::string units, std::string dm,
              const RunText& starts, const text::TextStyle& style) {
  std::string line = text::LeftAligned(label, kLabelWidth) + text::RightAligned(units, kUnitsWidth) +
                     text::RightAligned(dm, kDmWidth) + "  " + starts.first;
  const std::string rest = starts.last.empty() ? "" : " " + starts.last;
  if (line.size() + rest.size() <= kLineWidth) {
    text::WriteLine(out, text::TextLine().Add(line + rest), style);
    return;
  }
  text::WriteLine(out, text::TextLine().Add(line), style);
  text::WriteLine(out, text::TextLine().Add(text::LeftAligned("", kStartsColumn) + starts.last),
                  style);
}

void WriteCharged(std::ostream& out, std::string_view label, const tariff::StartRun& run,
                  const text::TextStyle& style) {
  WriteRow(out, label, std::to_string(run.charge.units), text::DmText(run.charge.pfennig, '.'),
           TextOfRun(run), style);
}

void WriteZone(std::ostream& out, const tariff::Tariff& tariff, const CheapestStarts& starts,
               const ZoneStarts& zone, const text::TextStyle& style) {
  text::WriteLine(
      out,
      text::TextLine().Add(
          text::LeftAligned(tariff.ZoneName(zone.zone), kLabelWidth) +
          text::RightAligned("Einheiten", kUnitsWidth) + text::RightAligned("DM", kDmWidth) +
          "  Beginn"),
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
  WriteRow(out, "  Ersparnis", "", text::DmText(zone.at_once.pfennig - zone.cheapest.pfennig, '.'),
           {}, style);
  for (size_t i = 0; i < zone.sooner.size(); ++i) {
    WriteCharged(out, i == 0 ? "  früher"_cp437 : "", zone.sooner[i], style);
  }
}

}  // namespace

void PrintCheapestReport(std::ostream& out, const tariff::Tariff& tariff,
                         const CheapestStarts& starts, const text::TextStyle& style) {
  const dates::LocalDateTime from = dates::LocalDateTimeAt(starts.from),
                             until = dates::LocalDateTimeAt(starts.until);
  text::WriteLine(
      out,
      text::TextLine().Add(std::string("Günstigster Beginn für ein Gespräch von"_cp437) + " " +
                           std::to_string(starts.minutes) +
                           (starts.minutes == 1 ? " Minute" : " Minuten")),
      style);
  text::WriteLine(
      out, text::TextLine().Add("Beginn ab " + MomentText(from) + " bis " + MomentText(until)),
      style);
  if (starts.chosen) {
    text::WriteLine(
        out,
        text::TextLine().Add(wording::DayText(wording::ShownDay{*starts.chosen, std::nullopt}) +
                             std::string(" für jeden Beginn"_cp437)),
        style);
  } else {
    text::WriteLine(
        out,
        text::TextLine().Add(std::string("Tarif des Tages, an dem das Gespräch beginnt"_cp437)),
        style);
  }
  for (const HolidayInSpan& day : starts.holidays) {
    text::WriteLine(out,
                    text::TextLine().Add(
                        DayAndDate(day.day) + " " +
                        wording::DayText(wording::ShownDay{tariff::DayKind::Weekend, day.holiday})),
                    style);
  }
  for (const ZoneStarts& zone : starts.zones) {
    text::WriteLine(out, text::TextLine(), style);
    WriteZone(out, tariff, starts, zone, style);
  }
  text::WriteLine(out, text::TextLine(), style);
  const dates::LocalDateTime last_end =
      dates::LocalDateTimeAt(starts.until + std::time_t{starts.minutes} * 60);
  for (const std::string& note :
       wording::TariffNotes(tariff, from.date, last_end.date)) {
    text::WriteLine(out, text::TextLine().Add(note), style);
  }
}

}  // namespace answers
