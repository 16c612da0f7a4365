// Small text helpers that every layer may use: plain ASCII, no locale.
#pragma once

#include <string_view>

namespace base {

// `text` without the blanks (spaces, tabs) around it.
constexpr std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace base
