// Laying out the bill as a table.
#include "bill/bill_table.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

#include "bill/bill_fields.h"
#include "tariff/charges.h"
#include "text/cp437.h"
#include "text/number_text.h"
#include "text/padding.h"
#include "wording/tariff_notes.h"

namespace bill {
namespace {

using text::operator""_cp437;

constexpr size_t kStartWidth = 19;     // 05.02.1996 10:30:00
constexpr size_t kDurationWidth = 10;  //   99:59:59
constexpr size_t kZoneWidth = 12;      //   Region 200
constexpr size_t kUnitsWidth = 11;
constexpr size_t kDmWidth = 12;
constexpr size_t kRowWidth = kStartWidth + kDurationWidth + kZoneWidth + kUnitsWidth + kDmWidth;

// With a column of charges, the difference of a call that differs.
constexpr size_t kDiffUnitsWidth = 7;
constexpr size_t kDiffDmWidth = 9;
// A charge read has at most nine digits of units or twelve of DM, so its
// difference with a blank before each figure takes at most this.
constexpr size_t kMostDifferenceBytes = 40;

constexpr size_t kCallsWidth = 11;

// "00" to "99", two characters each.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (size_t n = 0; n < 100; ++n) {
    pairs[2 * n] = static_cast<char>('0' + n / 10);
    pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
  }
  return pairs;
}();

std::string Plural(int64_t n, std::string_view one, std::string_view many) {
  std::string text;
  text::AppendInteger(text, n);
  text += ' ';
  text += n == 1 ? one : many;
  return text;
}

class BillTable final : public BillWriter {
 public:
  BillTable(OutputBuffer& out, const tariff::Tariff& tariff, const text::TextStyle& style)
      : out_(out), tariff_(tariff), style_(style) {
    // The zone's cell in the output's characters, blanks included: ASCII
    // for this tariff, but a name of another may have letters beyond it.
    for (const tariff::TariffZone zone : tariff::kZones) {
      std::string cell;
      text::AppendLeftAligned(cell, tariff.ZoneName(zone), kZoneWidth - 2);
      std::string bytes;
      for (const char byte : cell) bytes += style.glyphs[static_cast<unsigned char>(byte)];
      ZoneCell& zone_cell = zone_cells_[zone];
      zone_cell.size = std::min(bytes.size(), zone_cell.bytes.size());
      std::memcpy(zone_cell.bytes.data(), bytes.data(), zone_cell.size);
    }
  }

  void Header(const CsvRecord&, const BillColumns& columns) override {
    checked_ = columns.charged.has_value();
    std::string head;
    text::AppendLeftAligned(head, "Beginn", kStartWidth);
    text::AppendRightAligned(head, "Dauer", kDurationWidth);
    head += "  ";
    text::AppendLeftAligned(head, "Zone", kZoneWidth - 2);
    text::AppendRightAligned(head, "Einheiten", kUnitsWidth);
    text::AppendRightAligned(head, "DM", kDmWidth);
    if (checked_) {
      text::AppendRightAligned(head, "Diff.", kDiffUnitsWidth);
      text::AppendRightAligned(head, "Diff. DM", kDiffDmWidth);
    }
    Line(text::TextLine().Add(head));
    Line(text::TextLine().Add(Rule(kRowWidth + (checked_ ? kDiffUnitsWidth + kDiffDmWidth : 0))));
  }

  void Call(const PricedCall& call) override {
    // Every figure has its fixed place: a call is at most 99:59:59 long, so
    // its units and DM never outgrow their columns. Written by position
    // straight into the output, as this runs once per call of the list.
    const ZoneCell& zone = zone_cells_[call.zone];
    char* const t = out_.Reserve(kRowWidth + zone.bytes.size() + kMostDifferenceBytes + 1);
    std::memset(t, ' ', kRowWidth);
    // REQUIRES: n < 100.
    const auto two = [](char* at, unsigned n) {
      const char* const pair = kDigitPairs.data() + 2 * n;
      at[0] = pair[0];
      at[1] = pair[1];
    };
    const dates::LocalDateTime& m = call.start.moment;
    const unsigned year = m.date.year;
    two(t, m.date.day);
    t[2] = '.';
    two(t + 3, m.date.month);
    t[5] = '.';
    two(t + 6, year / 100 % 100);
    two(t + 8, year % 100);
    two(t + 11, static_cast<unsigned>(m.hour));
    t[13] = ':';
    two(t + 14, static_cast<unsigned>(m.minute));
    t[16] = ':';
    two(t + 17, static_cast<unsigned>(m.second));

    const auto seconds = static_cast<unsigned>(call.seconds);
    char* const duration_end = t + kStartWidth + kDurationWidth;
    two(duration_end - 2, seconds % 60);
    duration_end[-3] = ':';
    two(duration_end - 5, seconds / 60 % 60);
    duration_end[-6] = ':';
    text::WriteInteger(duration_end - 6, seconds / 3600);

    // The zone's cell, blanks included, may be longer in bytes than in
    // columns; the figures follow it.
    char* const zone_at = duration_end + 2;
    std::memcpy(zone_at, zone.bytes.data(), zone.bytes.size());
    char* const units_end = zone_at + zone.size + kUnitsWidth;
    std::memset(zone_at + zone.size, ' ', kUnitsWidth + kDmWidth);
    text::WriteInteger(units_end, call.charge.units);
    char* const dm_end = units_end + kDmWidth;
    text::WriteDmText(dm_end, call.charge.pfennig, '.');
    char* end = dm_end;
    if (call.check && !call.check->Agrees()) end = DifferenceCells(*call.check, end);
    *end = '\n';
    out_.Commit(end + 1);
    out_.FlushIfFull();
  }

  void Totals(const BillTotals& totals) override {
    const CallCount all = totals.All();
    // Each column as wide as its widest figure and a blank, so that the
    // columns never run together, however large the sums.
    Widths widths;
    for (const tariff::TariffZone zone : tariff::kZones) widths.Fit(TotalCells(totals.zones[zone]));
    widths.Fit(TotalCells(all));
    const size_t totals_width = kZoneWidth + widths.calls + widths.units + widths.dm;
    Line(text::TextLine());
    std::string head;
    text::AppendLeftAligned(head, "Zone", kZoneWidth);
    text::AppendRightAligned(head, "Gespräche"_cp437, widths.calls);
    text::AppendRightAligned(head, "Einheiten", widths.units);
    text::AppendRightAligned(head, "DM", widths.dm);
    Line(text::TextLine().Add(head));
    Line(text::TextLine().Add(Rule(totals_width)));
    for (const tariff::TariffZone zone : tariff::kZones) {
      Line(text::TextLine().Add(TotalRow(tariff_.ZoneName(zone),
                                         TotalCells(totals.zones[zone]), widths)));
    }
    Line(text::TextLine().Add(Rule(totals_width)));
    Line(text::TextLine().Add(TotalRow("Summe", TotalCells(all), widths)));
    Line(text::TextLine());
    Line(text::TextLine().Add(Plural(all.calls, "Gespräch"_cp437, "Gespräche"_cp437) +
                              " berechnet, " +
                              (totals.refused == 0 ? std::string("keine Zeile")
                                                   : Plural(totals.refused, "Zeile", "Zeilen")) +
                              " abgewiesen"));
    if (checked_) {
      if (all.calls == 0) {
        Line(text::TextLine().Add("Kein Gespräch mit dem Tarif verglichen"_cp437));
      } else if (totals.check.AllAgree()) {
        Line(text::TextLine().Add("Alle Gespräche wie nach dem Tarif berechnet"_cp437));
      } else {
        Line(text::TextLine().Add(SideLine("Zu viel berechnet: ", totals.check.over)));
        Line(text::TextLine().Add(SideLine("Zu wenig berechnet: ", totals.check.under)));
      }
    }
    if (totals.first_day) {
      for (const std::string& note : wording::TariffNotes(
               tariff_, *totals.first_day, *totals.last_day, totals.special_rate_days)) {
        Line(text::TextLine().Add(note));
      }
    }
  }

 private:
  static std::string Rule(size_t width) {
    std::string rule;
    for (size_t i = 0; i < width; ++i) rule += "─"_cp437;
    return rule;
  }

  // The figures of a total row: calls, units, DM.
  struct TotalCellTexts {
    std::string calls, units, dm;
  };
  struct Widths {
    size_t calls = kCallsWidth, units = kUnitsWidth, dm = kDmWidth;
    void Fit(const TotalCellTexts& cells) {
      calls = std::max(calls, cells.calls.size() + 1);
      units = std::max(units, cells.units.size() + 1);
      dm = std::max(dm, cells.dm.size() + 1);
    }
  };

  TotalCellTexts TotalCells(const CallCount& count) const {
    TotalCellTexts cells;
    text::AppendInteger(cells.calls, count.calls);
    text::AppendInteger(cells.units, count.units);
    text::AppendDm(cells.dm, tariff::PriceOf(tariff_, count.units), '.');
    return cells;
  }

  static std::string TotalRow(std::string_view name, const TotalCellTexts& cells, const Widths& widths) {
    std::string row;
    text::AppendLeftAligned(row, name, kZoneWidth);
    // A name as long as the column still gets its blank.
    if (row.size() > kZoneWidth - 1 && row.back() != ' ') row += ' ';
    text::AppendRightAligned(row, cells.calls, widths.calls);
    text::AppendRightAligned(row, cells.units, widths.units);
    text::AppendRightAligned(row, cells.dm, widths.dm);
    return row;
  }

  // "Zu viel berechnet: 2 Gespräche, zusammen 3 Einheiten, 0.36 DM".
  static std::string SideLine(std::string_view what, const CheckTotals::Side& side) {
    std::string line(what);
    if (side.calls == 0) return line + std::string("kein Gespräch"_cp437);
    line += Plural(side.calls, "Gespräch"_cp437, "Gespräche"_cp437) + ", zusammen " +
            Plural(side.units, "Einheit", "Einheiten") + ", ";
    text::AppendDm(line, side.pfennig, '.');
    return line + " DM";
  }

  // The difference right of the DM cell ending at `at`, with its sign;
  // past its end.
  static char* DifferenceCells(const ChargeCheck& check, char* at) {
    std::string cells;
    std::string figure = check.units > 0 ? "+" : "";
    text::AppendInteger(figure, check.units);
    text::AppendRightAligned(cells, figure, std::max(kDiffUnitsWidth, figure.size() + 1));
    figure = check.pfennig > 0 ? "+" : "";
    text::AppendDm(figure, check.pfennig, '.');
    text::AppendRightAligned(cells, figure, std::max(kDiffDmWidth, figure.size() + 1));
    assert(cells.size() <= kMostDifferenceBytes);
    std::memcpy(at, cells.data(), cells.size());
    return at + cells.size();
  }

  void Line(const text::TextLine& line) {
    std::ostringstream text;
    text::WriteLine(text, line, style_);
    out_.Append(text.str());
    out_.FlushIfFull();
  }

  OutputBuffer& out_;
  const tariff::Tariff& tariff_;
  const text::TextStyle& style_;
  // The zone's cell in the output's bytes, copied whole with what follows
  // it, which the figures then overwrite.
  struct ZoneCell {
    std::array<char, 32> bytes{};
    size_t size = 0;
  };
  tariff::PerZone<ZoneCell> zone_cells_;
  bool checked_ = false;  // the input has a column of charges
};

}  // namespace

std::unique_ptr<BillWriter> MakeBillTable(OutputBuffer& out, const tariff::Tariff& tariff,
                                          const text::TextStyle& style) {
  return std::make_unique<BillTable>(out, tariff, style);
}

}  // namespace bill
