// The numbers of the bill's outputs as text, appended without a stream or
// a locale: a row costs no formatting call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace bill {

// The number in decimal.
void AppendInteger(std::string& text, int64_t n);
// Pfennig as DM with two decimals after `decimal_mark` (text::DmText):
// 192 as "1.92".
void AppendDm(std::string& text, int64_t pfennig, char decimal_mark);
// `count` blanks.
void AppendBlanks(std::string& text, size_t count);

}  // namespace bill
