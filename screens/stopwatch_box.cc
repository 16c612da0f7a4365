// Drawing the stopwatch's box: its frame over the overview, with the
// period and the start, and the figures of each second of the call.
#include "screens/stopwatch_box.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "dates/clock_time.h"
#include "layout/tariff_labels.h"
#include "tariff/charges.h"
#include "text/cp437.h"
#include "text/number_text.h"
#include "text/padding.h"

namespace screens {
namespace {

using text::operator""_cp437;

constexpr uint8_t kLeft = 15;
constexpr uint8_t kTop = 5;
constexpr uint8_t kHintColumn = 30;
constexpr uint8_t kHintRow = 19;
constexpr uint8_t kRightEdge = 63;

// Where the figures of each second start, in the columns of the frame:
// the clock under "Uhrzeit", and in each zone's row the unit interval
// ("Takt"), the rest of the unit, the units, and the column the money
// ends on ("DM").
constexpr uint8_t kClockColumn = 28;
constexpr uint8_t kIntervalColumn = 30;
constexpr uint8_t kRestColumn = 38;
constexpr uint8_t kUnitsColumn = 45;
constexpr uint8_t kDmColumn = 55;
constexpr uint8_t kDurationColumn = 39;
// The "Dauer" cell holds 24 columns: "HH:MM:SS (9999 Sekunden)" fills it,
// five digits of seconds need the short word, six no longer fit at all.
constexpr int32_t kFirstShortenedCall = 10'000;
constexpr int32_t kLongestBracketedCall = 99'999;
// The lowest rest shown for a lagging meter, in tenths of a second, so
// that it stays inside its cell.
constexpr int64_t kLowestShownRestTenths = -999;
constexpr int16_t kFigureWidth = 5;

void NextRow(console::Console& out) { out.MoveCursor(kLeft, out.CursorRow()); }

// A row of the frame without figures, from the box's left edge.
void FrameRow(console::Console& out, std::string_view text) {
  NextRow(out);
  out.WriteText(text);
  out.WriteLine();
}

// The "Dauer" cell from column 39 to the frame's right edge: HH:MM:SS and
// the seconds in brackets, "Sekunden" shortened to "Sek." once the seconds
// have five digits; past 99,999 s the running time alone with all its hour
// digits. The rest of the cell is blanked and the edge put back, so a
// shorter text leaves nothing of the longer one before it.
void WriteDuration(console::Console& out, uint8_t row, int32_t seconds) {
  std::string text;
  if (seconds <= kLongestBracketedCall) {
    text = dates::FormatHourMinuteSecond(dates::SecondsToClockTime(seconds)) + " (" +
           text::FormatNumber(seconds, 3) +
           (seconds < kFirstShortenedCall ? " Sekunden)" : " Sek.)");
  } else {
    text = std::to_string(seconds / 3600) + ":" +
           dates::TwoDigits(static_cast<uint16_t>(seconds / 60 % 60)) + ":" +
           dates::TwoDigits(static_cast<uint16_t>(seconds % 60));
  }
  out.MoveCursor(kDurationColumn, row);
  out.WriteText(text::LeftAligned(text, static_cast<size_t>(kRightEdge - kDurationColumn)));
  out.WriteText("║"_cp437);
}

// Money right-aligned in `width` from `column`; a text longer than that
// moves left into the blanks before the cell, so that it still ends where a
// text that fits would end.
void WriteDmEndingAt(console::Console& out, uint8_t column, uint8_t row, int64_t pfennig,
                     int16_t width) {
  const std::string text = text::DmText(pfennig, '.', width);
  const int start = std::max(int{column} - std::max(static_cast<int>(text.size()) - width, 0), 1);
  out.MoveCursor(static_cast<uint8_t>(start), row);
  out.WriteText(text);
}

}  // namespace

uint8_t DrawStopwatchBox(console::Console& out, const tariff::Tariff& tariff,
                         const tariff::DayColumn& column, dates::ClockTime start) {
  const tariff::TariffPeriod period = column.period;

  out.MoveCursor(kLeft, kTop);
  out.WriteText("╔═════════════╤═════════════════════════════════╗"_cp437);
  out.WriteLine();
  NextRow(out);
  out.WriteText("║  Tarifzeit  │  "_cp437);
  out.WriteText(layout::PeriodLabel(tariff, period));
  out.WriteText(" (");
  out.WriteText(dates::FormatHourMinute(column.start));
  out.WriteText(" - ");
  out.WriteText(dates::FormatHourMinute(column.end));
  out.WriteText(" Uhr)   ║"_cp437);
  out.WriteLine();
  FrameRow(out, "╠══════════╤══╧═══════╤═════════════════════════╣"_cp437);
  FrameRow(out, "║   Start  │  Uhrzeit │        Dauer            ║"_cp437);
  FrameRow(out, "╟──────────┼──────────┼─────────────────────────╢"_cp437);
  NextRow(out);
  const uint8_t time_row = out.CursorRow();
  out.WriteText("║ "_cp437);
  out.WriteText(dates::FormatHourMinuteSecond(start));
  out.WriteText(" │          │                         ║"_cp437);
  out.WriteLine();
  FrameRow(out, "╠══════════╧═╤═══════╤╧══════╤═══════╤══════════╣"_cp437);
  FrameRow(out, "║  Tarifzone │  Takt │  Rest │ Einh. │       DM ║"_cp437);
  FrameRow(out, "╟────────────┼───────┼───────┼───────┼──────────╢"_cp437);
  for (const tariff::TariffZone zone : tariff::kZones) {
    NextRow(out);
    out.WriteText("║ "_cp437);
    out.WriteText(layout::ZoneLabel(tariff, zone));
    out.WriteText(" │       │       │       │          ║"_cp437);
    out.WriteLine();
  }
  FrameRow(out, "╚════════════╧═══════╧═══════╧═══════╧══════════╝"_cp437);
  out.MoveCursor(kHintColumn, out.CursorRow());
  out.WriteText(" <Taste> = anhalten "_cp437);
  return time_row;
}

void DrawStopwatchSecond(console::Console& out, uint8_t time_row, dates::ClockTime now,
                         int32_t seconds, const StopwatchCall& call) {
  out.MoveCursor(kClockColumn, time_row);
  out.WriteText(dates::FormatHourMinuteSecond(now));
  WriteDuration(out, time_row, seconds);
  out.WriteLine();

  for (const tariff::TariffZone zone : tariff::kZones) {
    const tariff::UnitMeter& meter = call.meters[zone];
    const auto row = static_cast<uint8_t>(time_row + 4 + static_cast<int>(zone));
    out.MoveCursor(kIntervalColumn, row);
    out.WriteText(text::HalfSecondsText(meter.interval, kFigureWidth));

    const int64_t rest = tariff::MeterRest(meter, seconds);
    if (tariff::IsRestWarning(rest)) out.SetForeground(console::kColorWarning);
    out.MoveCursor(kRestColumn, row);
    out.WriteText(text::TenthsText(std::max(rest * 5, kLowestShownRestTenths), kFigureWidth));
    out.SetForeground(console::kColorBright);

    out.MoveCursor(kUnitsColumn, row);
    out.WriteNumber(meter.units, 6);
    WriteDmEndingAt(out, kDmColumn, row, tariff::PriceOf(call.tariff, meter.units), 7);
    out.WriteLine();
  }
}

void DrawStopwatchCloseHint(console::Console& out) {
  out.MoveCursor(kHintColumn, kHintRow);
  out.WriteText(" <Taste> = Schließen "_cp437);
}

}  // namespace screens
