// The overview: a label column and one 9-column cell per period of the
// installed schedule, 77 columns for a workday and 41 for a weekend day.
// Every cell asks the clock itself whether its period is in force, so a
// redraw that straddles a period boundary may light up two columns; the next
// one is right again.
#include "screens/overview_screen.h"

#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "tariff/charges.h"
#include "tariff/clock_time.h"
#include "tariff/cost_page.h"
#include "tariff/tables.h"

namespace screens {
namespace {

using console::operator""_cp437;

// What one redraw works from.
struct Overview {
  console::Console& console;
  tariff::Clock& clock;
  const tariff::Tariff& tariff;
  const tariff::Schedule& schedule;
  OverviewChoice choice;

  int16_t PeriodCount() const { return schedule.PeriodCount(); }
  const tariff::ScheduleEntry& Entry(int16_t i) const {
    return schedule.ActiveSchedule().Entry(i);
  }
};

void SetPeriodColor(const Overview& view, int16_t i) {
  const bool in_force = tariff::IsPeriodActive(view.schedule, i, view.clock);
  view.console.SetForeground(in_force ? view.tariff.PeriodColor(view.Entry(i).period)
                                      : console::ColorNormal);
}

// The label column's piece, then one piece per period, then the line end.
void DrawSeparator(const Overview& view, std::string_view label_piece,
                   std::string_view period_piece) {
  view.console.WriteText(label_piece);
  for (int16_t i = 1; i <= view.PeriodCount(); ++i) view.console.WriteText(period_piece);
  view.console.WriteLine();
}

void DrawSingleSeparator(const Overview& view) {
  DrawSeparator(view, "─────────────┼"_cp437, "────────┼"_cp437);
}

void DrawDoubleSeparator(const Overview& view) {
  DrawSeparator(view, "═════════════╪"_cp437, "════════╪"_cp437);
}

void DrawHeader(const Overview& view) {
  console::Console& out = view.console;
  out.ClearScreen();

  const tariff::Date date = tariff::ReadDate(view.clock);
  out.WriteText(" ");
  out.WriteText(tariff::DayAbbreviations[date.day_of_week]);
  out.WriteText(" ");
  out.WriteText(tariff::TwoDigits(date.day));
  out.WriteText(".");
  out.WriteText(tariff::TwoDigits(date.month));
  out.WriteText(".");
  out.WriteText(tariff::TwoDigits(static_cast<uint16_t>(date.year % 100)));
  out.WriteText(" │"_cp437);
  for (int16_t i = 1; i <= view.PeriodCount(); ++i) {
    SetPeriodColor(view, i);
    out.WriteText(" ");
    out.WriteText(tariff::FormatHourMinute(view.Entry(i).start));
    out.SetForeground(console::ColorNormal);
    out.WriteText("  │"_cp437);
  }
  out.WriteLine();

  out.WriteText("  ");
  out.WriteText(tariff::FormatHourMinute(tariff::ReadClockTime(view.clock)));
  out.WriteText(" Uhr  │"_cp437);
  for (int16_t i = 1; i <= view.PeriodCount(); ++i) {
    SetPeriodColor(view, i);
    out.WriteText(" - ");
    out.WriteText(tariff::FormatHourMinute(view.Entry(static_cast<int16_t>(i + 1)).start));
    out.SetForeground(console::ColorNormal);
    out.WriteText("│"_cp437);
  }
  out.WriteLine();

  DrawSingleSeparator(view);
}

void DrawLabelRow(const Overview& view, std::string_view label) {
  console::Console& out = view.console;
  out.WriteText("  ");
  out.WriteText(label.substr(0, 10));
  out.WriteText(" │"_cp437);
  for (int16_t i = 1; i <= view.PeriodCount(); ++i) {
    SetPeriodColor(view, i);
    out.WriteText(view.tariff.PeriodName(view.Entry(i).period));
    out.SetForeground(console::ColorNormal);
    out.WriteText("│"_cp437);
  }
  out.WriteLine();
  DrawSingleSeparator(view);
}

// The four zone rows of a block; `cell` gives a cell's number from the
// zone's unit interval in the column's period.
template <typename CellValue>
void DrawZoneRows(const Overview& view, int16_t decimals, CellValue cell) {
  console::Console& out = view.console;
  for (const tariff::TariffZone zone : tariff::kZones) {
    out.WriteText("  ");
    out.WriteText(view.tariff.ZoneName(zone));
    out.WriteText(" │"_cp437);
    for (int16_t i = 1; i <= view.PeriodCount(); ++i) {
      const tariff::TariffPeriod period = view.Entry(i).period;
      SetPeriodColor(view, i);
      out.WriteDecimal(cell(view.tariff.Interval(zone, period)), 8, decimals);
      out.SetForeground(console::ColorNormal);
      out.WriteText("│"_cp437);
    }
    out.WriteLine();
  }
}

void DrawUnitIntervalBlock(const Overview& view) {
  DrawLabelRow(view, "Sec./Einh.");
  DrawZoneRows(view, 1, [](int16_t interval) { return interval / 2.0; });
  DrawDoubleSeparator(view);
}

void DrawCostBlock(const Overview& view, int16_t minutes) {
  const std::string label = "DM/" + console::FormatNumber(minutes, 2) + " Min.";
  DrawLabelRow(view, label);
  DrawZoneRows(view, 2, [&view, minutes](int16_t interval) {
    return tariff::CostInDM(view.tariff, tariff::UnitsForDuration(minutes, interval));
  });
  DrawSingleSeparator(view);
}

void DrawKeyLegend(const Overview& view) {
  view.console.WriteText(view.choice.is_workday ? " <W> = Wochenende," : " <W> = Werktag,");
  view.console.WriteText(" <Space> = nächste Seite, <S> = Stoppuhr, <Esc> = Abbruch"_cp437);
}

}  // namespace

void OverviewScreen(console::Console& console, tariff::Clock& clock, const tariff::Tariff& tariff,
                    tariff::Schedule& schedule, OverviewChoice choice) {
  assert(choice.cost_page >= 0 && choice.cost_page <= tariff.LastCostPage());
  console.SetForeground(console::ColorNormal);
  schedule.SelectSchedule(tariff, choice.is_workday);
  const Overview view{console, clock, tariff, schedule, choice};

  DrawHeader(view);
  DrawUnitIntervalBlock(view);
  console.MoveCursor(1, 11);
  const auto minutes = [&tariff](int16_t page) {
    return tariff.cost_minutes[static_cast<size_t>(page)];
  };
  DrawCostBlock(view, minutes(choice.cost_page));
  DrawCostBlock(view, minutes(tariff::NextCostPage(tariff, choice.cost_page)));
  DrawKeyLegend(view);
}

}  // namespace screens
