// Blanks that line a text up in its column: the one padding of the
// screens, the answers and the bill's table. A width counts columns: text
// in code page 437, in which the screens and the text answers build their
// lines, takes one a byte; UTF-8 text one a character (Utf8Columns). A
// text wider than its column is kept whole: where it may run over, the
// caller decides what gives way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// The columns that UTF-8 `utf8` takes on a terminal: one a character,
// every byte but the continuation bytes. The program writes no wide nor
// combining characters, so a character is a column.
size_t Utf8Columns(std::string_view utf8);

// `cell` (code page 437) and blanks after it up to `width` columns,
// appended to `out`.
void AppendLeftAligned(std::string& out, std::string_view cell, size_t width);
// Blanks up to `width` columns and then `cell`.
void AppendRightAligned(std::string& out, std::string_view cell, size_t width);

std::string LeftAligned(std::string_view cell, size_t width);
std::string RightAligned(std::string_view cell, size_t width);
// The blanks split around `cell`, an odd one in front: "  Nacht " in 8.
std::string Centred(std::string_view cell, size_t width);

// UTF-8 `cell` and blanks after it up to `width` columns (Utf8Columns).
std::string Utf8LeftAligned(std::string_view cell, size_t width);

}  // namespace text
