// The JSON of the program's answers as text: the value type they are built
// in, and its text on one line (a row of the bill) or over lines (a
// document of its own). Texts are UTF-8; a broken byte is written as U+FFFD.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace text {

// Objects keep their keys in the order written.
using Json = nlohmann::ordered_json;

// `json` on one line.
std::string JsonText(const Json& json);
// `json` over lines, indented by two blanks a level.
std::string JsonDocument(const Json& json);

}  // namespace text
