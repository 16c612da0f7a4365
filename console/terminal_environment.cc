// Reading TERM and NO_COLOR.
#include "console/terminal_environment.h"

#include <cstdlib>
#include <string_view>

namespace console {

TermKind TermOfEnvironment() {
  const char* const term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') return TermKind::kUnset;
  return std::string_view(term) == "dumb" ? TermKind::kDumb : TermKind::kUsable;
}

bool ColourWanted() {
  const char* const no_color = std::getenv("NO_COLOR");
  const bool refused = no_color != nullptr && *no_color != '\0';
  return !refused && TermOfEnvironment() == TermKind::kUsable;
}

}  // namespace console
