// The texts of numbers: the integer, seconds and money texts that the
// console writes on the screen, and that the program's plain output (the
// printed tariff, the planned call, the bill) prints, so that a figure reads
// the same in all of them. Written without a stream or a locale: a row of a
// bill costs no formatting call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace text {

// The longest integer text: a sign and the 19 digits of an int64_t.
inline constexpr size_t kMaxIntegerTextLength = 20;

// `value` in decimal, "-" in front of a negative one, written so that it
// ends just before `end`; returns where it begins, at most
// kMaxIntegerTextLength before `end`.
char* WriteInteger(char* end, int64_t value);
// The same appended to `text`.
void AppendInteger(std::string& text, int64_t value);

// The integer text, blanks in front up to `width`; a longer text is kept
// whole.
std::string IntegerText(int32_t value, int16_t width);

// The integer text as a label of the screens receives it: a label is a
// short string of at most 255 characters (what one length byte counts), so
// a longer text keeps its first 255. Only a width above 255 gets there.
std::string FormatNumber(int32_t value, int16_t width);

// Tenths as a text with one decimal: 115 as "11.5", 2400 as "240.0", -5 as
// "-0.5"; blanks in front up to `width`, a longer text kept whole. The
// seconds of the screens and answers are whole half-seconds, exact in
// tenths, so nothing is rounded.
std::string TenthsText(int64_t tenths, int16_t width);
// Half-seconds (a unit interval, a rest of one) as seconds with one
// decimal: 23 as "11.5".
std::string HalfSecondsText(int64_t half_seconds, int16_t width);
// Half-seconds as seconds, the decimal only for a half, as the notes write
// an interval in words: 480 as "240", 43 as "21.5".
std::string ShortHalfSecondsText(int64_t half_seconds);

// The longest DM text: a sign, the 17 digits of the DM of any int64_t of
// Pfennig, the mark and two decimals.
inline constexpr size_t kMaxDmTextLength = 21;

// Pfennig as DM with two decimals after `decimal_mark`: 192 as "1.92", 5 as
// "0.05", -5 as "-0.05". Written so that it ends just before `end`; returns
// where it begins, at most kMaxDmTextLength before `end`. This is the one
// text of money: the screens, the answers and the bill all write it.
char* WriteDmText(char* end, int64_t pfennig, char decimal_mark);
// The same appended to `text`.
void AppendDm(std::string& text, int64_t pfennig, char decimal_mark);
// The same as a string, blanks in front up to `width`.
std::string DmText(int64_t pfennig, char decimal_mark, int16_t width = 0);

}  // namespace text
