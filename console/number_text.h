// The texts of numbers: the integer and fixed-point texts that the console
// writes on the screen, and that the program's plain output (the printed
// tariff, the planned call) prints, so that a figure reads the same in both.
#pragma once

#include <cstdint>
#include <string>

namespace console {

// The integer text: "-" for a negative value, the digits without leading
// zeros, blanks in front up to `width`; a longer text is kept whole.
std::string IntegerText(int32_t value, int16_t width);

// The integer text as a label of the screens receives it: a label is a
// short string of at most 255 characters (what one length byte counts), so
// a longer text keeps its first 255. Only a width above 255 gets there.
std::string FormatNumber(int32_t value, int16_t width);

// The fixed-point text with `decimals` decimals (none below 0): rounded half
// away from zero on the value's decimal digits (12 significant digits), so
// that 0.36 computed as 36 / 100 shows as 0.36; blanks in front up to
// `width`, a longer text kept whole. A value rounded to zero has no sign.
std::string FormatDecimal(double value, int16_t width, int16_t decimals);

}  // namespace console
