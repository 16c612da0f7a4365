// Padding texts to their columns.
#include "text/padding.h"

#include <algorithm>

namespace text {
namespace {

// The blanks that fill a column of `width` beside a text of `columns`.
size_t Blanks(size_t columns, size_t width) { return columns < width ? width - columns : 0; }

}  // namespace

size_t Utf8Columns(std::string_view utf8) {
  return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    // The top two bits of a continuation byte are 10, so "ö" (c3 b6) counts once, for c3. Nothing
    // is validated: a stray continuation byte counts as no column.
    return (static_cast<unsigned char>(c) & 0xc0) != 0x80;
  }));
}

void AppendLeftAligned(std::string& out, std::string_view cell, size_t width) {
  out += cell;
  out.append(Blanks(cell.size(), width), ' ');
}

void AppendRightAligned(std::string& out, std::string_view cell, size_t width) {
  // The blanks go in before `cell` is read and may reallocate `out`, so `cell` must not view into
  // `out`.
  out.append(Blanks(cell.size(), width), ' ');
  out += cell;
}

std::string LeftAligned(std::string_view cell, size_t width) {
  std::string text;
  AppendLeftAligned(text, cell, width);
  return text;
}

std::string RightAligned(std::string_view cell, size_t width) {
  std::string text;
  AppendRightAligned(text, cell, width);
  return text;
}

std::string Centred(std::string_view cell, size_t width) {
  const size_t blanks = Blanks(cell.size(), width);
  // Rounding up here and down below keeps the sum exact: 3 blanks become 2 and 1.
  std::string text((blanks + 1) / 2, ' ');
  text += cell;
  text.append(blanks / 2, ' ');
  return text;
}

std::string Utf8LeftAligned(std::string_view cell, size_t width) {
  std::string text(cell);
  // Blanks are counted from columns, not bytes: "ä" in 3 gets two, making four bytes.
  text.append(Blanks(Utf8Columns(cell), width), ' ');
  return text;
}

}  // namespace text
