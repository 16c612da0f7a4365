// The stopwatch: a box over the overview whose figures are rewritten each
// time the clock's second changes, until a key is waiting. Between seconds
// it blocks in the console's wait, so a key stops it at once and a new
// second shows as soon as it begins.
#include "screens/stopwatch_screen.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "console/cp437.h"
#include "screens/running_time.h"
#include "tariff/charges.h"
#include "tariff/clock_time.h"
#include "tariff/tables.h"

namespace screens {
namespace {

using console::operator""_cp437;

constexpr uint8_t kLeft = 15;
constexpr uint8_t kTop = 5;
constexpr uint8_t kHintColumn = 30;
constexpr uint8_t kHintRow = 19;

constexpr std::array<tariff::TariffZone, tariff::kZoneCount> kZones = {
    tariff::City, tariff::Region50, tariff::Region200, tariff::Fern};

// One run of the stopwatch: the call and its four meters.
struct Call {
  tariff::ClockTime start = 0;
  uint8_t time_row = 0;
  RunningTime running;
  std::array<tariff::UnitMeter, tariff::kZoneCount> meters{};
};

void NextRow(console::Console& out) { out.MoveCursor(kLeft, out.CursorRow()); }

// A row of the frame without figures, from the box's left edge.
void FrameRow(console::Console& out, std::string_view text) {
  NextRow(out);
  out.WriteText(text);
  out.WriteLine();
}

void DrawBox(console::Console& out, const tariff::Schedule& schedule, int16_t entry,
             Call& call) {
  const tariff::DaySchedule& day = schedule.ActiveSchedule();
  const tariff::TariffPeriod period = day.Entry(entry).period;

  out.MoveCursor(kLeft, kTop);
  out.WriteText("╔═════════════╤═════════════════════════════════╗"_cp437);
  out.WriteLine();
  NextRow(out);
  out.WriteText("║  Tarifzeit  │  "_cp437);
  out.WriteText(tariff::PeriodNames[static_cast<size_t>(period)]);
  out.WriteText(" (");
  out.WriteText(tariff::FormatHourMinute(day.Entry(entry).start));
  out.WriteText(" - ");
  out.WriteText(tariff::FormatHourMinute(day.Entry(static_cast<int16_t>(entry + 1)).start));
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
  for (const tariff::TariffZone zone : kZones) {
    NextRow(out);
    tariff::StartMeter(call.meters[static_cast<size_t>(zone)], zone, period);
    out.WriteText("║ "_cp437);
    out.WriteText(tariff::ZoneNames[static_cast<size_t>(zone)]);
    out.WriteText(" │       │       │       │          ║"_cp437);
    out.WriteLine();
  }
  FrameRow(out, "╚════════════╧═══════╧═══════╧═══════╧══════════╝"_cp437);
  out.MoveCursor(kHintColumn, out.CursorRow());
  out.WriteText(" <Taste> = anhalten "_cp437);
}

void ShowSecond(console::Console& out, tariff::Clock& clock, const tariff::Schedule& schedule,
                tariff::ClockTime now, Call& call) {
  out.MoveCursor(28, call.time_row);
  out.WriteText(tariff::FormatHourMinuteSecond(now));

  AdvanceRunningTime(call.running, now);
  const int32_t seconds = call.running.seconds;
  out.MoveCursor(39, call.time_row);
  out.WriteText(tariff::FormatHourMinuteSecond(SpanOfSeconds(seconds)));
  out.WriteText(" (");
  out.WriteNumber(seconds, 3);
  out.WriteText(" Sekunden)");
  out.WriteLine();

  for (const tariff::TariffZone zone : kZones) {
    tariff::UnitMeter& meter = call.meters[static_cast<size_t>(zone)];
    const auto row = static_cast<uint8_t>(call.time_row + 4 + zone);
    tariff::AdvanceMeter(meter, zone, seconds, schedule, clock);
    out.MoveCursor(30, row);
    out.WriteDecimal(tariff::MeterIntervalSeconds(meter), 5, 1);

    const double rest = tariff::MeterRest(meter, seconds);
    if (rest < tariff::RestWarningSeconds) out.SetForeground(console::ColorWarning);
    out.MoveCursor(38, row);
    out.WriteDecimal(rest, 5, 1);
    out.SetForeground(console::ColorBright);

    out.MoveCursor(45, row);
    out.WriteNumber(meter.units, 6);
    out.MoveCursor(55, row);
    out.WriteDecimal(tariff::CostInDM(meter.units), 7, 2);
    out.WriteLine();
  }
}

}  // namespace

void StopwatchScreen(console::Console& console, tariff::Clock& clock,
                     const tariff::Schedule& schedule) {
  console.SetForeground(console::ColorBright);
  // Entry 1 stands in when the clock passes midnight during the scan.
  const int16_t entry = tariff::EntryInForce(schedule, clock);
  Call call;
  call.start = tariff::ReadClockTime(clock);
  call.running = StartRunningTime(call.start);
  DrawBox(console, schedule, entry, call);

  tariff::ClockTime last_shown = 0;
  for (;;) {
    const bool new_second = tariff::ReadClockTime(clock) != last_shown;
    if (new_second) {
      const tariff::ClockTime now = tariff::ReadClockTime(clock);
      last_shown = now;
      ShowSecond(console, clock, schedule, now, call);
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
