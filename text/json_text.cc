// Writing JSON values as text.
#include "text/json_text.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "text/utf8.h"

namespace text {
namespace {

constexpr Json::error_handler_t kBrokenAsReplacement = Json::error_handler_t::replace;

// The escape of a character below 0x20, the quote or the backslash in a
// JSON string: the library's choice of the short escapes and of lower-case
// hex.
void AppendEscape(std::string& out, char c) {
  switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
  }
  constexpr std::string_view kHex = "0123456789abcdef";
  const char escape[] = {'\\', 'u', '0', '0', kHex[static_cast<uint8_t>(c) >> 4],
                         kHex[static_cast<uint8_t>(c) & 0x0f]};
  out.append(escape, sizeof escape);
}

// The bytes a JSON string holds as they are: one look-up a byte on the
// way through a row's texts, which are nearly all plain.
constexpr auto kPlainJson = [] {
  std::array<bool, 256> plain{};
  for (size_t byte = 0x20; byte < 0x80; ++byte) plain[byte] = byte != '"' && byte != '\\';
  return plain;
}();

}  // namespace

std::string JsonText(const Json& json) { return json.dump(-1, ' ', false, kBrokenAsReplacement); }

std::string JsonDocument(const Json& json) { return json.dump(2, ' ', false, kBrokenAsReplacement); }

void AppendJsonString(std::string& out, std::string_view utf8) {
  // A row's texts are valid UTF-8 nearly always: escaped here as the
  // library escapes them, the characters between two escapes copied at
  // once. What U+FFFD replaces in a broken text, and where the next
  // character begins, is left to the library itself.
  const size_t begin = out.size();
  out += '"';
  size_t copied = 0;  // utf8 before this is in `out`
  size_t at = 0;
  while (at < utf8.size()) {
    const auto byte = static_cast<uint8_t>(utf8[at]);
    if (kPlainJson[byte]) {
      ++at;
    } else if (byte >= 0x80) {
      const Utf8Char c = DecodeUtf8(utf8.substr(at));
      if (c.length <= 0) {
        out.resize(begin);
        out += JsonText(Json(std::string(utf8)));
        return;
      }
      at += static_cast<size_t>(c.length);
    } else {
      out.append(utf8.data() + copied, at - copied);
      AppendEscape(out, utf8[at]);
      copied = ++at;
    }
  }
  out.append(utf8.data() + copied, at - copied);
  out += '"';
}

}  // namespace text
