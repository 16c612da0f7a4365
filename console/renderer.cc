// Turning screens into terminal bytes: the cells that differ from the front
// screen, reached by the shortest cursor move and painted with the fewest
// SGR changes.
//
// Autowrap is off while the program runs, so writing column 80 leaves the
// cursor on column 80 with a wrap pending, which terminals treat
// differently; the column counts as unknown until a CR or CUP sets it.
//
// Colours are sent in the one form that xterm, the Linux console and the
// multiplexers read alike: a bright colour (8-15) as bold plus SGR 90-97, a
// dark one (0-7) as SGR 30-37 without bold. The Linux console takes SGR
// 90-97 for bold plus the dark colour and keeps that bold through a later
// SGR 30-37, so bold must be cleared (SGR 22) on the way to a dark colour;
// GNU screen and tmux only pass a clear of bold on to their own terminal
// when they know of the bold, so it is sent with the bright colour. Bold
// alone with SGR 30-37 would not do: many xterm-like terminals show it in
// the dark colour.
#include "console/renderer.h"

#include <array>
#include <string_view>
#include <utility>

#include "text/cp437.h"

namespace console {
namespace {

constexpr uint8_t kClearAttribute = kColorNormal;

// The SGR colour numbers of the PC palette, in PC order (blue is 1, red 4).
constexpr std::array<int, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

// How an attribute shows on the terminal. Without colour the highlight and
// the warning are bold and everything else plain.
struct Style {
  int foreground = -1;  // SGR code, -1 without colour
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool operator==(const Style&) const = default;
};

Style StyleOf(uint8_t attribute, const RenderOptions& options) {
  Style s;
  const int fg = ForegroundOf(attribute);
  const int bg = BackgroundOf(attribute);
  s.blink = BlinksIn(attribute);
  if (options.colour) {
    s.foreground = (fg < 8 ? 30 : 90) + kAnsiOfPc[static_cast<size_t>(fg & 7)];
    s.background = 40 + kAnsiOfPc[static_cast<size_t>(bg)];
    s.bold = fg >= 8;
  } else {
    s.bold = fg == kColorHighlight || fg == kColorWarning;
  }
  return s;
}

std::string JoinSgr(const std::string& parameters) { return "\x1b[" + parameters + "m"; }

void AddParameter(std::string& parameters, int value) {
  if (!parameters.empty()) parameters += ';';
  parameters += std::to_string(value);
}

// The SGR that sets `to` from the reset state.
std::string SgrFromReset(const Style& to) {
  std::string p = "0";
  if (to.bold) AddParameter(p, 1);
  if (to.blink) AddParameter(p, 5);
  if (to.foreground >= 0) AddParameter(p, to.foreground);
  if (to.background >= 0) AddParameter(p, to.background);
  return JoinSgr(p);
}

// The shorter of changing only what differs and starting from a reset.
std::string SgrChange(const std::optional<Style>& from, const Style& to) {
  const std::string reset = SgrFromReset(to);
  if (!from) return reset;
  if (*from == to) return "";
  std::string p;
  if (from->bold != to.bold) AddParameter(p, to.bold ? 1 : 22);
  if (from->blink != to.blink) AddParameter(p, to.blink ? 5 : 25);
  if (from->foreground != to.foreground) AddParameter(p, to.foreground);
  if (from->background != to.background) AddParameter(p, to.background);
  const std::string change = JoinSgr(p);
  return change.size() < reset.size() ? change : reset;
}

// "ESC [ n X" with n = 1 left out.
std::string RelativeMove(int n, char final) {
  std::string s = "\x1b[";
  if (n != 1) s += std::to_string(n);
  s += final;
  return s;
}

std::string Position(int column, int row) {
  std::string s = "\x1b[";
  if (row != 1) s += std::to_string(row);
  if (column != 1) s += ";" + std::to_string(column);
  return s + "H";
}

void KeepShorter(std::string& best, std::string candidate) {
  if (candidate.size() < best.size()) best = std::move(candidate);
}

class Painter {
 public:
  Painter(const RenderOptions& options, const Screen& next, std::optional<int>& column,
          std::optional<int>& row, std::optional<uint8_t>& attribute)
      : options_(options), next_(next), column_(column), row_(row), attribute_(attribute) {}

  void Clear() {
    out_ += SgrFromReset(StyleOf(kClearAttribute, options_));
    out_ += kClearScreen;
    column_ = 1;
    row_ = 1;
    attribute_ = kClearAttribute;
  }

  void Paint(int column, int row) {
    if (column_ != column || row_ != row) out_ += MoveTo(column, row);
    const Cell& cell = next_.At(column, row);
    const Style style = StyleOf(cell.attribute, options_);
    out_ += SgrChange(Current(), style);
    attribute_ = cell.attribute;
    out_ += Glyph(cell.character);
    column_ = column < kColumns ? std::optional<int>(column + 1) : std::nullopt;
    row_ = row;
  }

  std::string Painted() { return std::move(out_); }

 private:
  std::optional<Style> Current() const {
    if (!attribute_) return std::nullopt;
    return StyleOf(*attribute_, options_);
  }

  const std::string& Glyph(uint8_t character) const { return options_.glyphs[character]; }

  // Writing the cells [from, to) of `row` again instead of moving over
  // them: possible when they show in the current style, since they already
  // hold what `next` has there.
  std::optional<std::string> Rewrite(int row, int from, int to, size_t limit) const {
    const std::optional<Style> current = Current();
    if (!current) return std::nullopt;
    std::string s;
    for (int c = from; c < to; ++c) {
      const Cell& cell = next_.At(c, row);
      if (StyleOf(cell.attribute, options_) != *current) return std::nullopt;
      s += Glyph(cell.character);
      if (s.size() >= limit) return std::nullopt;
    }
    return s;
  }

  // From column `from` (unknown: nullopt) to `to` on row `row`.
  std::string Across(std::optional<int> from, int to, int row) const {
    if (from && *from == to) return "";
    std::string best;
    if (from && *from < to) {
      best = RelativeMove(to - *from, 'C');
      if (auto s = Rewrite(row, *from, to, best.size())) best = *s;
      return best;
    }
    best = "\r" + FromFirstColumn(to, row);
    if (from) KeepShorter(best, RelativeMove(*from - to, 'D'));
    return best;
  }

  std::string FromFirstColumn(int to, int row) const {
    return Across(1, to, row);
  }

  std::string MoveTo(int column, int row) const {
    std::string best = Position(column, row);
    if (!row_) return best;
    if (*row_ == row) {
      KeepShorter(best, Across(column_, column, row));
    } else if (*row_ < row) {
      const int down = row - *row_;
      KeepShorter(best, RelativeMove(down, 'B') + Across(column_, column, row));
      KeepShorter(best, "\r" + std::string(static_cast<size_t>(down), '\n') +
                            FromFirstColumn(column, row));
    } else {
      KeepShorter(best, RelativeMove(*row_ - row, 'A') + Across(column_, column, row));
    }
    return best;
  }

  const RenderOptions& options_;
  const Screen& next_;
  std::optional<int>& column_;
  std::optional<int>& row_;
  std::optional<uint8_t>& attribute_;
  std::string out_;
};

}  // namespace

std::string Renderer::Frame(const Screen& next) {
  Painter painter(options_, next, cursor_column_, cursor_row_, sgr_attribute_);
  // After a clear every cell is painted, blanks too: a terminal without
  // background colour erase (GNU screen by default) clears to its own
  // background, which need not be black.
  const bool all = !valid_;
  if (all) {
    painter.Clear();
    valid_ = true;
  }
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      if (all || front_.At(column, row) != next.At(column, row)) painter.Paint(column, row);
    }
  }
  front_ = next;
  return painter.Painted();
}

}  // namespace console
