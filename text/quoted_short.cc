// Cutting a long value for a message.
#include "text/quoted_short.h"

#include "text/quoted.h"

namespace text {
namespace {

// Where a cut shows enough of a value to know it again.
constexpr size_t kShownBytes = 40;

bool ContinuesCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string QuotedShort(std::string_view text) {
  if (text.size() <= kQuotedWhole) return Quoted(text);
  size_t cut = kShownBytes;
  while (cut > 0 && ContinuesCharacter(text[cut])) --cut;
  std::string quoted = Quoted(text.substr(0, cut));
  quoted.insert(quoted.size() - 1, "...");
  return quoted + " (" + std::to_string(text.size()) + " Bytes)";
}

}  // namespace text
