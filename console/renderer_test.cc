// Tests of the renderer: the exact bytes of small frame changes, the
// colours, ASCII and no-colour output, and a model terminal that replays
// the bytes of many random frames and must end up showing each screen, read
// both as xterm and as the Linux console read colours, and clearing to its
// own background as a terminal without background colour erase does.
#include "console/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "text/cp437.h"

namespace console {

static bool IsUtf8(const RenderOptions& options) { return options.glyphs[0xc4].size() > 1; }

// Internal linkage: other tests of the same binary may print options too.
static void PrintTo(const RenderOptions& options, std::ostream* os) {
  *os << (IsUtf8(options) ? "utf8" : "ascii") << (options.colour ? " colour" : " no colour");
}

namespace {

// What Painter::Clear sends: the reset, grey 37 and black 40 of the normal attribute, then
// kClearScreen. The colours come first so that a terminal with background colour erase clears to
// black.
constexpr std::string_view kClear = "\x1b[0;37;40m\x1b[H\x1b[2J";
// Without colour both SGR colours of a style stay at -1 and are left out, so only the reset
// remains.
constexpr std::string_view kClearNoColour = "\x1b[0m\x1b[H\x1b[2J";
const RenderOptions kColour{.glyphs = text::GlyphsForCodeset("UTF-8"), .colour = true};
const RenderOptions kAscii{.glyphs = text::GlyphsForCodeset("ANSI_X3.4-1968"), .colour = true};
const RenderOptions kNoColour{.glyphs = text::GlyphsForCodeset("UTF-8"), .colour = false};

// The SGR foreground of each PC colour.
constexpr int kForeground[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};

// The cast matters for characters such as '\xc4': where char is signed they are negative, and the
// cell needs the code page value 0xc4.
void Put(Screen& screen, int column, int row, char c, uint8_t attribute = kColorNormal) {
  screen.At(column, row) = Cell{static_cast<uint8_t>(c), attribute};
}

// One change and its exact bytes. The bytes depend on `before` as well: the last cell it changes
// decides where the cursor stands and which attribute is in force when `change` is sent.
struct FrameCase {
  const char* name;
  RenderOptions options;
  std::function<void(Screen&)> before;  // what the terminal shows already
  std::function<void(Screen&)> change;
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name for a failed test
// instead of the raw bytes of the struct.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

const std::vector<FrameCase>& FrameCases() {
  const auto nothing = [](Screen&) {};
  static const std::vector<FrameCase> cases = {
      {"unchanged", kColour, [](Screen& s) { Put(s, 10, 5, 'x'); }, nothing, ""},
      {"digit_at_cursor", kColour, [](Screen& s) { Put(s, 9, 5, 'a'); },
       [](Screen& s) { Put(s, 10, 5, '5'); }, "5"},
      {"home", kColour, nothing, [](Screen& s) { Put(s, 1, 1, '5'); }, "\x1b[H5"},
      {"digit_far_away", kColour, nothing, [](Screen& s) { Put(s, 10, 5, '5'); },
       "\x1b[5;10H5"},
      {"start_of_next_row", kColour, [](Screen& s) { Put(s, 5, 1, 'a'); },
       [](Screen& s) { Put(s, 1, 2, '5'); }, "\r\n5"},
      {"neighbours_need_one_move", kColour, nothing,
       [](Screen& s) {
         Put(s, 10, 5, '1');
         // Writing '1' has already moved the cursor to column 11, so no bytes are spent between
         // the two.
         Put(s, 11, 5, '2');
       },
       "\x1b[5;10H12"},
      {"colour", kColour, nothing, [](Screen& s) { Put(s, 10, 5, '7', kColorHighlight); },
       "\x1b[5;10H\x1b[1;93m7"},
      {"colour_only", kColour, [](Screen& s) { Put(s, 10, 5, '7'); },
       [](Screen& s) { s.At(10, 5).attribute = kColorHighlight; }, "\x1b[D\x1b[1;93m7"},
      {"colour_back", kColour, [](Screen& s) { Put(s, 10, 5, '7', kColorWarning); },
       [](Screen& s) { s.At(10, 5).attribute = kColorNormal; }, "\x1b[D\x1b[22;37m7"},
      {"bright_to_bright_keeps_bold", kColour,
       [](Screen& s) { Put(s, 10, 5, '7', kColorHighlight); },
       [](Screen& s) { s.At(10, 5).attribute = kColorBright; }, "\x1b[D\x1b[97m7"},
      {"dark_to_dark_needs_no_bold", kColour, [](Screen& s) { Put(s, 10, 5, '7', 0x04); },
       [](Screen& s) { s.At(10, 5).attribute = kColorNormal; }, "\x1b[D\x1b[37m7"},
      {"short_gap_written_over", kColour,
       [](Screen& s) {
         Put(s, 10, 5, 'a');
         // This is the last cell painted by the first change, so the cursor then waits at column
         // 13.
         Put(s, 12, 5, 'c');
       },
       [](Screen& s) {
         // From column 13 back to 10: ESC [3D takes 4 bytes, a CR with ESC [9C takes 5 and the
         // absolute position 7, so the relative move wins.
         Put(s, 10, 5, 'A');
         // The cursor is at column 11. Writing its blank again costs 1 byte, ESC [C costs 3.
         Put(s, 12, 5, 'C');
       },
       "\x1b[3DA C"},
      {"gap_in_another_colour_moved_over", kColour,
       [](Screen& s) {
         Put(s, 10, 5, 'a');
         // The blank between the letters has another style than they have, which rules out writing
         // it again under the current SGR.
         Put(s, 11, 5, ' ', kColorHighlight);
         Put(s, 12, 5, 'c');
       },
       [](Screen& s) {
         Put(s, 10, 5, 'A');
         // Rewrite gives up at column 11 because of its style, so the 3 bytes of ESC [C are sent,
         // although a blank would be shorter.
         Put(s, 12, 5, 'C');
       },
       "\x1b[3DA\x1b[CC"},
      {"long_gap_moved_over", kColour,
       [](Screen& s) {
         Put(s, 30, 5, 'a');
         Put(s, 40, 5, 'c');
       },
       [](Screen& s) {
         // The cursor stands at column 41 after the 'c', hence 11 columns back.
         Put(s, 30, 5, 'A');
         // From 31 to 40 there are 9 cells to write again, against 4 bytes for ESC [9C; Rewrite
         // stops as soon as it has reached that length.
         Put(s, 40, 5, 'C');
       },
       "\x1b[11DA\x1b[9CC"},
      {"up_keeps_column", kColour, [](Screen& s) { Put(s, 10, 5, 'x'); },
       [](Screen& s) { Put(s, 11, 3, 'z'); }, "\x1b[2Az"},
      {"down_keeps_column", kColour, [](Screen& s) { Put(s, 10, 5, 'x'); },
       [](Screen& s) { Put(s, 11, 9, 'z'); }, "\x1b[4Bz"},
      {"last_column_then_next_row", kColour, [](Screen& s) { Put(s, 1, 1, 'a'); },
       [](Screen& s) {
         // The cursor is at column 2, so ESC [78C gets to column 80 in 5 bytes; the absolute form
         // ESC [;80H would need 6.
         Put(s, 80, 1, 'x');
         // After column 80 the column is unknown, so the move has to begin with a CR or be
         // absolute. CR LF is the shortest with 2 bytes.
         Put(s, 1, 2, 'y');
       },
       "\x1b[78Cx\r\ny"},
      {"after_last_column_the_column_is_set_again", kColour,
       [](Screen& s) { Put(s, 80, 1, 'x'); }, [](Screen& s) { Put(s, 3, 1, 'z'); }, "\r  z"},
      {"bottom_right", kColour, [](Screen& s) { Put(s, 1, 1, 'a'); },
       [](Screen& s) { Put(s, 80, 25, 'z'); },
       "\x1b[25;80Hz"},
      {"umlaut_utf8", kColour, nothing, [](Screen& s) { Put(s, 10, 5, '\x84'); },
       "\x1b[5;10H\xc3\xa4"},
      {"box_line_utf8", kColour, nothing, [](Screen& s) { Put(s, 10, 5, '\xc4'); },
       "\x1b[5;10H\xe2\x94\x80"},
      {"ascii", kAscii, nothing,
       [](Screen& s) {
         // In the ASCII table the box line becomes '-' and the umlaut 'a', one byte each, so the
         // columns still line up.
         Put(s, 10, 5, '\xc4');
         Put(s, 11, 5, '\x84');
       },
       "\x1b[5;10H-a"},
      {"no_colour_bold_for_highlight_and_warning", kNoColour, nothing,
       [](Screen& s) {
         Put(s, 1, 1, 'a', kColorHighlight);
         // Highlight and warning have the same style without colour, so the bold sent for the 'a'
         // also serves here.
         Put(s, 2, 1, 'b', kColorWarning);
         // Bold has to go for this cell. The reset ESC [0m is one byte shorter than ESC [22m and
         // is therefore chosen; the next cell looks the same and needs nothing.
         Put(s, 3, 1, 'c', kColorBright);
         Put(s, 4, 1, 'd', kColorNormal);
       },
       "\x1b[H\x1b[1mab\x1b[0mcd"},
      {"no_colour_same_look_needs_no_sgr", kNoColour, nothing,
       [](Screen& s) { Put(s, 1, 1, 'c', kColorBright); }, "\x1b[Hc"},
  };
  return cases;
}

class FrameTest : public testing::TestWithParam<FrameCase> {};

// Three frames go through one renderer: a blank screen, the `before` state and the change. Only
// the bytes of the last are compared, since the first two just bring the terminal and the mirror
// to a known state.
TEST_P(FrameTest, SendsTheExpectedBytes) {
  const FrameCase& c = GetParam();
  Renderer renderer(c.options);
  Screen screen;
  // It ends at column 80 of row 25 with the column unknown and the normal attribute set. Cases
  // with nothing in `before` start from there, which is why they use absolute positions.
  renderer.Frame(screen);  // the first frame paints every cell
  c.before(screen);
  renderer.Frame(screen);
  // `change` alters the screen in place, so a copy is kept to count the cells that differ.
  const Screen before = screen;
  c.change(screen);
  const std::string bytes = renderer.Frame(screen);
  EXPECT_EQ(bytes, c.expected);
  // A single cell that keeps its colour costs about a dozen bytes at most,
  // wherever it is.
  int changed = 0, recoloured = 0;
  for (size_t i = 0; i < screen.cells.size(); ++i) {
    changed += screen.cells[i] != before.cells[i];
    recoloured += screen.cells[i].attribute != before.cells[i].attribute;
  }
  if (changed == 1 && recoloured == 0) {
    EXPECT_LE(bytes.size(), 12u);
  }
  // The frame just sent must have become the front screen, so the same screen again costs nothing.
  EXPECT_EQ(renderer.Frame(screen), "");
}

INSTANTIATE_TEST_SUITE_P(Changes, FrameTest, testing::ValuesIn(FrameCases()),
                         [](const testing::TestParamInfo<FrameCase>& param) {
                           // The name becomes part of the test's name, so it must be unique among
                           // the cases and consist of letters, digits and underscores.
                           return std::string(param.param.name);
                         });

// Every cell, blanks too, since a terminal may clear to its own background.
TEST(FirstFrameTest, ClearsThenPaintsEveryCellOnBlack) {
  std::string rows;
  // No SGR is expected between the blanks, as the clear has set the normal attribute already. CR
  // LF joins the rows, and after the last row nothing follows, as a line feed there would scroll.
  for (int row = 1; row <= kRows; ++row) rows += std::string(80, ' ') + (row < kRows ? "\r\n" : "");
  EXPECT_EQ(Renderer(kColour).Frame(Screen{}), std::string(kClear) + rows);
  EXPECT_EQ(Renderer(kNoColour).Frame(Screen{}), std::string(kClearNoColour) + rows);

  Screen screen;
  Put(screen, 1, 1, 'A');
  // Styles are compared whatever the glyph is, so even a blank gets its foreground: bold and 97
  // on, then 22 and 37 for the next cell.
  Put(screen, 3, 1, ' ', kColorBright);  // a blank, but not in the normal colour
  EXPECT_TRUE(Renderer(kColour).Frame(screen).starts_with(std::string(kClear) +
                                                           "A \x1b[1;97m \x1b[22;37m  "));
}

TEST(FirstFrameTest, PcColoursMapToSgrOnBlack) {
  // Attributes 0 to 15 have background 0 and no blink bit, so only the foreground and bold can
  // differ from the clear.
  for (uint8_t colour = 0; colour < 16; ++colour) {
    Screen screen;
    Put(screen, 1, 1, 'X', colour);
    const std::string sgr =
        colour == kColorNormal ? ""
                              : "\x1b[" + std::string(colour >= 8 ? "1;" : "") +
                                    std::to_string(kForeground[colour]) + "m";
    // Back to grey for the blanks: bold off as well after a bright colour.
    const std::string back = colour == kColorNormal ? "" : colour < 8 ? "\x1b[37m" : "\x1b[22;37m";
    EXPECT_TRUE(Renderer(kColour).Frame(screen).starts_with(std::string(kClear) + sgr + "X" +
                                                             back + " "))
        << "colour " << int{colour};
  }
  Screen screen;
  // Background 1 is PC blue, which is SGR 44; the foreground 7 is in force already and is not
  // sent.
  Put(screen, 1, 1, 'X', 0x17);  // on blue
  // Bit 7 is the blink bit and the background is 0 again, so 5 and 40 go out together. The blank
  // after it only needs the blink taken off with 25.
  Put(screen, 2, 1, 'Y', 0x87);  // blinking
  EXPECT_TRUE(Renderer(kColour).Frame(screen).starts_with(std::string(kClear) +
                                                           "\x1b[44mX\x1b[5;40mY\x1b[25m "));
}

// A repaint must not depend on what was sent before: it has to equal the first frame of a new
// renderer byte for byte, and do so again after a second Invalidate.
TEST(InvalidateTest, RepaintsEverything) {
  Screen screen;
  for (int column = 1; column <= kColumns; ++column) Put(screen, column, 7, '=', kColorBright);
  Put(screen, 40, 25, 'x', kColorHighlight);
  Renderer renderer(kColour);
  const std::string first = renderer.Frame(screen);
  EXPECT_EQ(renderer.Frame(screen), "");
  renderer.Invalidate();
  EXPECT_EQ(renderer.Frame(screen), Renderer(kColour).Frame(screen));
  renderer.Invalidate();
  EXPECT_EQ(renderer.Frame(screen), first);
  EXPECT_EQ(renderer.Frame(screen), "");
}

// The SGR parameters of every "ESC [ ... m" in `bytes`.
std::vector<int> SgrParameters(std::string_view bytes) {
  std::vector<int> parameters;
  for (size_t i = 0; (i = bytes.find("\x1b[", i)) != std::string_view::npos; i += 2) {
    const size_t end = bytes.find_first_not_of("0123456789;", i + 2);
    // Cursor moves and erases have the same form but another final byte, and are passed over.
    if (end == std::string_view::npos || bytes[end] != 'm') continue;
    std::string p(bytes.substr(i + 2, end - i - 2));
    size_t from = 0;
    while (true) {
      const size_t semicolon = p.find(';', from);
      // Without a further semicolon the length is huge, and substr cuts it to the rest of the
      // string.
      const std::string one = p.substr(from, semicolon - from);
      // A parameter left out counts as 0, so a bare ESC [m is read as a reset.
      parameters.push_back(one.empty() ? 0 : std::stoi(one));
      if (semicolon == std::string::npos) break;
      from = semicolon + 1;
    }
  }
  return parameters;
}

TEST(NoColourTest, SendsNoColourForAnyAttribute) {
  Screen screen;
  for (int a = 0; a < 256; ++a) {
    // Attributes run on over the rows: 79 lands in column 80 of row 1, 80 in column 1 of row 2,
    // and 255 in column 16 of row 4.
    Put(screen, a % kColumns + 1, a / kColumns + 1, 'x', static_cast<uint8_t>(a));
  }
  const std::vector<int> parameters = SgrParameters(Renderer(kNoColour).Frame(screen));
  // Without this the loop below would pass on an empty list; the clear alone already sends SGR 0.
  ASSERT_FALSE(parameters.empty());
  for (const int p : parameters) {
    EXPECT_TRUE(p == 0 || p == 1 || p == 22 || p == 5 || p == 25) << p;
  }
}

// A terminal with autowrap off that understands exactly what the renderer
// may send. It fails the test on anything that would depend on a terminal's
// quirks: a relative move or a glyph while the cursor waits at column 80, a
// line feed that would scroll or that relies on the output mode.
class ModelTerminal {
 public:
  // 39 and 49 stand for the terminal's own colours. A colour renderer sends neither, so a cell
  // that was cleared but not painted differs from every expected style.
  struct Style {
    int foreground = 39, background = 49;
    bool bold = false, blink = false;
    // The Linux console's bold, which SGR 90-97 set too and which makes a
    // dark colour (SGR 30-37) show bright.
    bool linux_bold = false;
    // Both kinds of bold take part, so one comparison checks the xterm and the Linux console
    // reading together.
    bool operator==(const Style&) const = default;
  };
  struct Shown {
    std::string glyph = " ";
    Style style;
  };

  explicit ModelTerminal(bool utf8) : utf8_(utf8) {}

  void Play(std::string_view bytes) {
    size_t i = 0;
    // An ASSERT in Control only leaves Control, so the loop itself must look for a fatal failure
    // to stop there.
    while (i < bytes.size() && !testing::Test::HasFatalFailure()) {
      const unsigned char b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1b) {
        ASSERT_LT(i + 1, bytes.size());
        ASSERT_EQ(bytes[i + 1], '[');
        const size_t end = bytes.find_first_not_of("0123456789;", i + 2);
        ASSERT_NE(end, std::string_view::npos);
        Control(bytes.substr(i + 2, end - i - 2), bytes[end]);
        i = end + 1;
      } else if (b == '\r') {
        column_ = 1;
        column_known_ = true;
        ++i;
      } else if (b == '\n') {
        // Whether a line feed also returns to column 1 depends on the terminal's output mode. From
        // column 1 the result is the same either way.
        ASSERT_TRUE(column_known_ && column_ == 1) << "line feed away from column 1";
        ASSERT_LT(row_, kRows) << "line feed would scroll";
        ++row_;
        ++i;
      } else {
        ASSERT_GE(b, 0x20) << "control byte " << int{b};
        size_t length = 1;
        // The lead byte gives the length: 0xc3 starts two bytes, 0xe2 three. In ASCII mode every
        // byte is a glyph of its own.
        if (utf8_) length = b < 0x80 ? 1 : b < 0xe0 ? 2 : b < 0xf0 ? 3 : 4;
        ASSERT_TRUE(column_known_) << "glyph written while the cursor waits at column 80";
        cells_[Index(column_, row_)] = Shown{std::string(bytes.substr(i, length)), style_};
        if (column_ < kColumns) {
          ++column_;
        } else {
          // column_ stays at 80, but nothing may rely on it until a CR or an absolute position has
          // come.
          column_known_ = false;
        }
        i += length;
      }
    }
  }

  const Shown& At(int column, int row) const { return cells_[Index(column, row)]; }

 private:
  static size_t Index(int column, int row) {
    return static_cast<size_t>((row - 1) * kColumns + column - 1);
  }

  // The split yields at least one entry, so p[0] exists even for an empty parameter string, and
  // ";80" gives 0 and 80.
  void Control(std::string_view parameters, char final) {
    std::vector<int> p;
    for (size_t from = 0;;) {
      const size_t semicolon = parameters.find(';', from);
      const std::string_view one = parameters.substr(from, semicolon - from);
      p.push_back(one.empty() ? 0 : std::stoi(std::string(one)));
      if (semicolon == std::string_view::npos) break;
      from = semicolon + 1;
    }
    // A count that is missing or 0 means 1, which is why the renderer can leave out n = 1.
    const int n = std::max(p[0], 1);
    switch (final) {
      case 'H':
        row_ = std::max(p[0], 1);
        column_ = p.size() > 1 ? std::max(p[1], 1) : 1;
        column_known_ = true;
        break;
      case 'A':
        // Moving up or down is allowed while the column is unknown and leaves it unknown; the
        // renderer sends a CR after such a move.
        row_ = std::max(row_ - n, 1);
        break;
      case 'B':
        row_ = std::min(row_ + n, kRows);
        break;
      case 'C':
      case 'D':
        ASSERT_TRUE(column_known_) << "relative move while the cursor waits at column 80";
        column_ = std::clamp(column_ + (final == 'C' ? n : -n), 1, kColumns);
        break;
      case 'J':
        ASSERT_EQ(p[0], 2);
        // Without background colour erase: the terminal's own background.
        for (Shown& cell : cells_) cell = Shown{" ", Style{}};
        break;
      case 'm':
        // The order counts: a leading 0 resets the style before the later codes build on it.
        for (const int code : p) Sgr(code);
        break;
      default:
        FAIL() << "unexpected control " << final;
    }
  }

  void Sgr(int code) {
    if (code == 0) {
      style_ = Style{};
    } else if (code == 1 || code == 22) {
      style_.bold = style_.linux_bold = code == 1;
    } else if (code == 5 || code == 25) {
      style_.blink = code == 5;
    } else if (code >= 30 && code <= 37) {
      // linux_bold is left alone here, so a dark colour sent without SGR 22 after a bright one
      // shows up as a wrong style.
      style_.foreground = code;
    } else if (code >= 90 && code <= 97) {
      style_.foreground = code;
      style_.linux_bold = true;
    } else if (code >= 40 && code <= 47) {
      style_.background = code;
    } else {
      ADD_FAILURE() << "unexpected SGR " << code;
    }
  }

  bool utf8_;
  std::vector<Shown> cells_ = std::vector<Shown>(kColumns * kRows);
  int column_ = 1, row_ = 1;
  // False at the start, so the very first frame must position the cursor before it writes a glyph.
  bool column_known_ = false;
  Style style_;
};

// Worked out from the attribute's bits and kForeground instead of the renderer's StyleOf, so that
// a mistake there is not repeated here.
ModelTerminal::Style Expected(uint8_t attribute, const RenderOptions& options) {
  ModelTerminal::Style s;
  const int fg = attribute & 0x0f;
  s.blink = (attribute & 0x80) != 0;
  if (options.colour) {
    s.foreground = kForeground[fg];
    // The first eight entries are 30 to 37, shifted here to 40 to 47: attribute 0x17 has
    // background 1, entry 34, hence 44.
    s.background = kForeground[(attribute >> 4) & 7] - 30 + 40;
    s.bold = s.linux_bold = fg >= 8;
  } else {
    // The colours keep their defaults 39 and 49, so any colour sent in this mode is a mismatch.
    s.bold = s.linux_bold = fg == kColorHighlight || fg == kColorWarning;
  }
  return s;
}

void ExpectShows(const ModelTerminal& terminal, const Screen& screen, const RenderOptions& options) {
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = screen.At(column, row);
      const std::string glyph = IsUtf8(options) ? std::string(text::ToUtf8(cell.character))
                                                : std::string(1, text::ToAscii(cell.character));
      const ModelTerminal::Shown& shown = terminal.At(column, row);
      if (shown.glyph != glyph || !(shown.style == Expected(cell.attribute, options))) {
        // Only the first wrong cell is reported, since one misplaced cursor can spoil the rest of
        // the screen.
        ADD_FAILURE() << "cell " << column << "," << row;
        return;
      }
    }
  }
}

class RandomFramesTest : public testing::TestWithParam<RenderOptions> {};

// Frames of every kind, from single cells to whole new screens, in the
// program's colours and in any other attribute.
TEST_P(RandomFramesTest, TerminalShowsEveryFrame) {
  const RenderOptions options = GetParam();
  // The fixed seed gives the same sequence of numbers on every run.
  std::mt19937 random(1996);
  const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // Blanks are frequent, as in real screens. 0x00 and 0x01 are characters of the code page here
  // and must arrive as glyphs, since Play refuses control bytes.
  constexpr uint8_t kCharacters[] = {' ', ' ', ' ', 'a', 'Z', '0', '9', 0xc4, 0xcd, 0xb3,
                                     0xc9, 0x84, 0x94, 0xe1, 0x00, 0x01, 0x7f, 0xff};
  constexpr uint8_t kAttributes[] = {kColorNormal, kColorNormal, kColorHighlight, kColorBright,
                                     kColorWarning, 0x17, 0x87, 0x0f};
  const auto random_cell = [&] {
    // One cell in twenty takes any of the 256 attributes, the others one from the list.
    return Cell{kCharacters[pick(sizeof kCharacters)], pick(20) == 0
                                                           ? static_cast<uint8_t>(pick(256))
                                                           : kAttributes[pick(sizeof kAttributes)]};
  };

  // Renderer, terminal and screen live through all the frames, so a wrong idea of the cursor or
  // the attribute carries over and shows in a later frame.
  Renderer renderer(options);
  ModelTerminal terminal(IsUtf8(options));
  Screen screen;
  for (int frame = 0; frame < 300 && !HasFailure(); ++frame) {
    switch (pick(6)) {
      case 0:
        for (Cell& cell : screen.cells) cell = random_cell();
        break;
      case 1: {
        const int row = pick(kRows) + 1;
        for (int column = 1; column <= kColumns; ++column) screen.At(column, row) = random_cell();
        break;
      }
      case 2:
        // The screen stays as it is, so this frame tests a repaint of unchanged content.
        renderer.Invalidate();
        break;
      default:
        // n starts at 0 to 7 and counts down to 0, so one to eight cells are drawn; the same cell
        // may come up twice.
        for (int n = pick(8); n >= 0; --n) screen.At(pick(kColumns) + 1, pick(kRows) + 1) = random_cell();
        break;
    }
    terminal.Play(renderer.Frame(screen));
    ExpectShows(terminal, screen, options);
    EXPECT_EQ(renderer.Frame(screen), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Options, RandomFramesTest,
                         testing::Values(kColour, kAscii, kNoColour,
                                         RenderOptions{
                                             .glyphs = text::GlyphsForCodeset("ANSI_X3.4-1968"),
                                             .colour = false}),
                         [](const testing::TestParamInfo<RenderOptions>& param) {
                           // The codeset and the colour setting together give each of the four
                           // option sets a name of its own.
                           return std::string(IsUtf8(param.param) ? "utf8" : "ascii") +
                                  (param.param.colour ? "_colour" : "_no_colour");
                         });

}  // namespace
}  // namespace console
