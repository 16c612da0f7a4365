// The overview: the tariff grid of the day's table written row by row,
// each cell of the column in force in the colour of its period.
#include "screens/overview_screen.h"

#include <cassert>
#include <vector>

#include "layout/tariff_grid.h"
#include "tariff/cost_page.h"
#include "text/cp437.h"

namespace screens {
namespace {

using text::operator""_cp437;

void WriteRows(console::Console& out, const std::vector<layout::GridRow>& rows) {
  for (const layout::GridRow& row : rows) {
    for (const layout::GridPiece& piece : row) {
      out.SetForeground(piece.in_force ? piece.colour : console::kColorNormal);
      out.WriteText(piece.cp437);
    }
    out.SetForeground(console::kColorNormal);
    out.WriteLine();
  }
}

}  // namespace

void OverviewScreen(console::Console& console, const tariff::Tariff& tariff,
                    const tariff::DayTable& table, int16_t cost_page) {
  assert(cost_page >= 0 && cost_page <= tariff.LastCostPage());
  console.SetForeground(console::kColorNormal);
  console.ClearScreen();
  WriteRows(console, layout::HeaderRows(table));
  WriteRows(console, layout::IntervalRows(tariff, table));
  WriteRows(console, layout::CostRows(tariff, table, static_cast<size_t>(cost_page)));
  WriteRows(console,
            layout::CostRows(tariff, table, static_cast<size_t>(tariff::NextCostPage(tariff, cost_page))));
  console.WriteText(table.kind == tariff::DayKind::Workday ? " <W> = Wochenende,"
                                                           : " <W> = Werktag,");
  console.WriteText(" <Space> = nächste Seite, <S> = Stoppuhr, <Esc> = Abbruch"_cp437);
}

}  // namespace screens
