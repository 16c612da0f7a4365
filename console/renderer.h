// Turning screens into terminal bytes (ECMA-48).
//
// The renderer mirrors what the terminal shows (the front screen) and sends
// only the cells that differ from it, with the fewest cursor moves and
// colour changes, in one string per frame. The first frame after
// construction or Invalidate clears the whole terminal and paints every cell.
// Glyphs go out as the table of RenderOptions gives them (see locale.h).
// Every cell is painted on an explicit black background, blanks included,
// so the screen looks the same on light and dark terminal themes and on
// terminals that erase to their own background; the blink bit shows as
// SGR 5.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "text/locale.h"

namespace console {

// Cursor home, then the whole screen erased in the current colours.
inline constexpr std::string_view kClearScreen = "\x1b[H\x1b[2J";

struct RenderOptions {
  // The bytes of each code page 437 character on this terminal.
  text::GlyphTable glyphs = text::GlyphsForCodeset("UTF-8");
  // Without colour (NO_COLOR) no colour is sent; the highlight (14) and the
  // warning (12) show in bold instead.
  bool colour = true;
};

class Renderer {
 public:
  explicit Renderer(RenderOptions options) : options_(options) {}

  // The bytes that make the terminal show `next`. Empty when nothing changed.
  std::string Frame(const Screen& next);

  // The next frame repaints everything (after a resize, a resume, or output
  // of others on the terminal).
  void Invalidate() { valid_ = false; }

 private:
  RenderOptions options_;
  Screen front_{};
  bool valid_ = false;
  // Where the terminal's cursor and attribute stand after the last frame;
  // unknown after Invalidate.
  std::optional<int> cursor_column_, cursor_row_;
  std::optional<uint8_t> sgr_attribute_;
};

}  // namespace console
