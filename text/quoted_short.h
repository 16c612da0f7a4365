// A value the user wrote, quoted for a message at a length one can read:
// as Quoted does, and a long one cut after its first characters, with its
// length said, so that a value of many kilobytes costs a line, not pages.
#pragma once

#include <string>
#include <string_view>

namespace text {

// Values up to this many bytes are quoted whole.
inline constexpr size_t kQuotedWhole = 64;

// Quoted(text) up to kQuotedWhole bytes; beyond, the first characters
// quoted with "..." before the closing quote and the length after it:
// "0000000000..." (131072 Bytes). A UTF-8 character is never cut.
std::string QuotedShort(std::string_view text);

}  // namespace text
