// Making text UTF-8, byte by byte where it is not.
#include "text/utf8_text.h"

#include <iconv.h>

#include "base/text.h"
#include "text/utf8.h"

namespace text {
namespace {

constexpr std::string_view kReplacement = "\xef\xbf\xbd";  // U+FFFD

// One byte of `codeset` as UTF-8; the replacement when it is no character
// there on its own.
std::string ByteAsUtf8(iconv_t cd, char byte) {
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(kReplacement);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char in[1] = {byte};
  char out[8];
  char* in_at = in;
  char* out_at = out;
  size_t in_left = 1, out_left = sizeof(out);
  if (iconv(cd, &in_at, &in_left, &out_at, &out_left) == static_cast<size_t>(-1) || in_left != 0) {
    return std::string(kReplacement);
  }
  return std::string(out, static_cast<size_t>(out_at - out));
}

}  // namespace

Utf8Text::Utf8Text(std::string_view codeset) {
  const iconv_t cd = iconv_open("UTF-8", std::string(codeset).c_str());
  for (size_t i = 0; i < high_bytes_.size(); ++i) {
    high_bytes_[i] = ByteAsUtf8(cd, static_cast<char>(0x80 + i));
  }
  if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
}

bool Utf8Text::Shows(char byte) const {
  const auto b = static_cast<unsigned char>(byte);
  return b >= 0x80 && high_bytes_[b - 0x80] != kReplacement;
}

std::string Utf8Text::From(std::string_view text) const {
  // Most text is ASCII, which is UTF-8 as it stands.
  if (base::IsAscii(text)) {
    return std::string(text);
  }
  std::string utf8;
  utf8.reserve(text.size());
  while (!text.empty()) {
    const Utf8Char c = DecodeUtf8(text);
    if (c.length > 0) {
      utf8 += text.substr(0, static_cast<size_t>(c.length));
      text.remove_prefix(static_cast<size_t>(c.length));
      continue;
    }
    utf8 += high_bytes_[static_cast<unsigned char>(text.front()) - 0x80];
    text.remove_prefix(1);
  }
  return utf8;
}

}  // namespace text
