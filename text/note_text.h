// The notes of the answers (code page 437 pieces, as the text answers
// print them) as UTF-8, for their JSON.
#pragma once

#include <string>
#include <string_view>

namespace text {

std::string NoteText(std::string_view cp437);

}  // namespace text
