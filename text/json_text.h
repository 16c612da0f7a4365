// The JSON of the program's answers as text: the value type they are built
// in, and its text on one line (a row of the bill) or over lines (a
// document of its own). Texts are UTF-8; a broken byte is written as U+FFFD.
// A row written piece by piece, without a value built first, writes its
// strings with AppendJsonString, which writes what the library would.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace text {

// Objects keep their keys in the order written.
using Json = nlohmann::ordered_json;

// `json` on one line.
std::string JsonText(const Json& json);
// `json` over lines, indented by two blanks a level.
std::string JsonDocument(const Json& json);

// `utf8` as a JSON string appended to `out`, byte for byte as JsonText
// writes Json(utf8): the quote, the backslash and the C0 controls escaped
// (\n, \u001b, ...), every other character as it is, a broken byte as
// U+FFFD.
void AppendJsonString(std::string& out, std::string_view utf8);

}  // namespace text
