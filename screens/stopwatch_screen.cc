// The stopwatch: a box over the overview whose figures are rewritten each
// time the clock's second changes, until a key is waiting. Between seconds
// it blocks in the console's wait, so a key stops it at once and a new
// second shows as soon as it begins.
#include "screens/stopwatch_screen.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "console/number_text.h"
#include "screens/running_time.h"
#include "tariff/charges.h"
#include "tariff/clock_time.h"
#include "tariff/day_table.h"
#include "tariff/schedule.h"
#include "tariff/tables.h"

namespace screens {
namespace {

using console::operator""_cp437;

constexpr uint8_t kLeft = 15;
constexpr uint8_t kTop = 5;
constexpr uint8_t kHintColumn = 30;
constexpr uint8_t kHintRow = 19;
constexpr uint8_t kRightEdge = 63;

constexpr uint8_t kDurationColumn = 39;
// The "Dauer" cell holds 24 columns: "HH:MM:SS (9999 Sekunden)" fills it,
// five digits of seconds need the short word, six no longer fit at all.
constexpr int32_t kFirstShortenedCall = 10'000;
constexpr int32_t kLongestBracketedCall = 99'999;
// The lowest rest shown for a lagging meter, so that it stays inside its cell.
constexpr double kLowestShownRest = -99.9;

// One run of the stopwatch: the call and its four meters.
struct Call {
  const tariff::Tariff& tariff;
  tariff::DayKind kind;
  tariff::ClockTime start = 0;
  uint8_t time_row = 0;
  CallTimer timer;
  tariff::PerZone<tariff::UnitMeter> meters{};
};

void NextRow(console::Console& out) { out.MoveCursor(kLeft, out.CursorRow()); }

// A row of the frame without figures, from the box's left edge.
void FrameRow(console::Console& out, std::string_view text) {
  NextRow(out);
  out.WriteText(text);
  out.WriteLine();
}

void DrawBox(console::Console& out, const tariff::DayColumn& column, Call& call) {
  const tariff::Tariff& tariff = call.tariff;
  const tariff::TariffPeriod period = column.period;

  out.MoveCursor(kLeft, kTop);
  out.WriteText("╔═════════════╤═════════════════════════════════╗"_cp437);
  out.WriteLine();
  NextRow(out);
  out.WriteText("║  Tarifzeit  │  "_cp437);
  out.WriteText(tariff.PeriodName(period));
  out.WriteText(" (");
  out.WriteText(tariff::FormatHourMinute(column.start));
  out.WriteText(" - ");
  out.WriteText(tariff::FormatHourMinute(column.end));
  out.WriteText(" Uhr)   ║"_cp437);
  out.WriteLine();
  FrameRow(out, "╠══════════╤══╧═══════╤═════════════════════════╣"_cp437);
  FrameRow(out, "║   Start  │  Uhrzeit │        Dauer            ║"_cp437);
  FrameRow(out, "╟──────────┼──────────┼─────────────────────────╢"_cp437);
  NextRow(out);
  call.time_row = out.CursorRow();
  out.WriteText("║ "_cp437);
  out.WriteText(tariff::FormatHourMinuteSecond(call.start));
  out.WriteText(" │          │                         ║"_cp437);
  out.WriteLine();
  FrameRow(out, "╠══════════╧═╤═══════╤╧══════╤═══════╤══════════╣"_cp437);
  FrameRow(out, "║  Tarifzone │  Takt │  Rest │ Einh. │       DM ║"_cp437);
  FrameRow(out, "╟────────────┼───────┼───────┼───────┼──────────╢"_cp437);
  for (const tariff::TariffZone zone : tariff::kZones) {
    NextRow(out);
    tariff::StartMeter(call.meters[zone], tariff, call.kind, zone, period);
    out.WriteText("║ "_cp437);
    out.WriteText(tariff.ZoneName(zone));
    out.WriteText(" │       │       │       │          ║"_cp437);
    out.WriteLine();
  }
  FrameRow(out, "╚════════════╧═══════╧═══════╧═══════╧══════════╝"_cp437);
  out.MoveCursor(kHintColumn, out.CursorRow());
  out.WriteText(" <Taste> = anhalten "_cp437);
}

// The "Dauer" cell from column 39 to the frame's right edge: HH:MM:SS and
// the seconds in brackets, "Sekunden" shortened to "Sek." once the seconds
// have five digits; past 99,999 s the running time alone with all its hour
// digits. The rest of the cell is blanked and the edge put back, so a
// shorter text leaves nothing of the longer one before it.
void WriteDuration(console::Console& out, uint8_t row, int32_t seconds) {
  std::string text;
  if (seconds <= kLongestBracketedCall) {
    text = tariff::FormatHourMinuteSecond(tariff::SecondsToClockTime(seconds)) + " (" +
           console::FormatNumber(seconds, 3) +
           (seconds < kFirstShortenedCall ? " Sekunden)" : " Sek.)");
  } else {
    text = std::to_string(seconds / 3600) + ":" +
           tariff::TwoDigits(static_cast<uint16_t>(seconds / 60 % 60)) + ":" +
           tariff::TwoDigits(static_cast<uint16_t>(seconds % 60));
  }
  text.resize(static_cast<size_t>(kRightEdge - kDurationColumn), ' ');
  out.MoveCursor(kDurationColumn, row);
  out.WriteText(text);
  out.WriteText("║"_cp437);
}

// Money right-aligned in `width` from `column`; a text longer than that
// moves left into the blanks before the cell, so that it still ends where a
// text that fits would end.
void WriteDmEndingAt(console::Console& out, uint8_t column, uint8_t row, int64_t pfennig,
                     int16_t width) {
  const std::string text = console::DmText(pfennig, '.', width);
  const int start = std::max(int{column} - std::max(static_cast<int>(text.size()) - width, 0), 1);
  out.MoveCursor(static_cast<uint8_t>(start), row);
  out.WriteText(text);
}

void ShowSecond(console::Console& out, tariff::Clock& clock, tariff::ClockTime now, Call& call) {
  out.MoveCursor(28, call.time_row);
  out.WriteText(tariff::FormatHourMinuteSecond(now));

  const int32_t seconds = ElapsedSeconds(call.timer, clock.SteadyMilliseconds());
  WriteDuration(out, call.time_row, seconds);
  out.WriteLine();

  // Each new unit takes the period in force at the moment it begins.
  const tariff::PeriodSupplier period_now = [&call, &clock] {
    return tariff::PeriodAt(call.tariff, call.kind, tariff::ReadClockTime(clock));
  };
  for (const tariff::TariffZone zone : tariff::kZones) {
    tariff::UnitMeter& meter = call.meters[zone];
    const auto row = static_cast<uint8_t>(call.time_row + 4 + static_cast<int>(zone));
    tariff::AdvanceMeter(meter, call.tariff, call.kind, zone, seconds, period_now);
    out.MoveCursor(30, row);
    out.WriteDecimal(tariff::MeterIntervalSeconds(meter), 5, 1);

    const double rest = tariff::MeterRest(meter, seconds);
    if (tariff::IsRestWarning(rest)) out.SetForeground(console::kColorWarning);
    out.MoveCursor(38, row);
    out.WriteDecimal(std::max(rest, kLowestShownRest), 5, 1);
    out.SetForeground(console::kColorBright);

    out.MoveCursor(45, row);
    out.WriteNumber(meter.units, 6);
    WriteDmEndingAt(out, 55, row, tariff::PriceOf(call.tariff, meter.units), 7);
    out.WriteLine();
  }
}

}  // namespace

void StopwatchScreen(console::Console& console, tariff::Clock& clock, const tariff::Tariff& tariff,
                     tariff::DayKind kind) {
  console.SetForeground(console::kColorBright);
  // One reading gives the start and the period the call opens in.
  const tariff::ClockReading start = clock.Query();
  const tariff::DayTable table = tariff::MakeDayTable(tariff, kind, start);
  Call call{tariff, kind, table.time, 0, StartCallTimer(start, clock.SteadyMilliseconds()), {}};
  DrawBox(console, table.InForce(), call);

  tariff::ClockTime last_shown = 0;
  for (;;) {
    const tariff::ClockTime now = tariff::ReadClockTime(clock);
    const bool new_second = now != last_shown;
    if (new_second) {
      last_shown = now;
      ShowSecond(console, clock, now, call);
    }
    if (console.KeyWaiting()) break;
    if (!new_second) console.WaitForKeyOr(console::Moment::NextSecond);
  }

  console.ReadKey();
  console.MoveCursor(kHintColumn, kHintRow);
  console.WriteText(" <Taste> = Schließen "_cp437);
  console.ReadKey();
}

}  // namespace screens
