// Reading TERM, NO_COLOR and ESCDELAY.
#include "console/terminal_environment.h"

#include <charconv>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace console {

// Turns environment variables into terminal settings, reading them anew at each call; colour also
// depends on the terminal kind, and unset or unusable values get a result of their own instead of
// an error.
TermKind TermOfEnvironment() {
  const char* const term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') return TermKind::Unset;
  return std::string_view(term) == "dumb" ? TermKind::Dumb : TermKind::Usable;
}

bool ColourWanted() {
  const char* const no_color = std::getenv("NO_COLOR");
  // Any non-empty value refuses colour, even "0".
  const bool refused = no_color != nullptr && *no_color != '\0';
  return !refused && TermOfEnvironment() == TermKind::Usable;
}

std::optional<std::chrono::milliseconds> EscapeDelayOfEnvironment() {
  const char* const value = std::getenv("ESCDELAY");
  if (value == nullptr) return std::nullopt;
  const std::string_view text(value);
  // Digits only: from_chars alone would take "-5" as a negative delay.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  int milliseconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), milliseconds);
  // A number too large for int gives no delay rather than a clamped one; "0" is a valid delay of
  // zero.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return std::chrono::milliseconds{milliseconds};
}

}  // namespace console
