// The character set of the user's locale, and the program's characters
// converted into it with iconv.
#include "text/locale.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "base/text.h"
#include "text/cp437.h"
#include "text/utf8.h"

namespace text {
namespace {

constexpr const char* kAsciiCodeset = "ANSI_X3.4-1968";

// The locale name that sets the character type, as the C library picks it.
const char* CharacterTypeLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

// "de_DE.ISO-8859-1@euro" -> "ISO-8859-1"; empty without a codeset.
std::string CodesetInName(const char* name) {
  std::string codeset;
  if (const char* dot = std::strchr(name, '.')) {
    for (const char* c = dot + 1; *c != '\0' && *c != '@'; ++c) codeset += *c;
  }
  return codeset;
}

}  // namespace

bool IsUtf8Codeset(std::string_view codeset) {
  std::string folded;
  for (const char c : codeset) {
    if (c != '-' && c != '_') folded += base::AsciiLower(c);
  }
  return folded == "utf8";
}

namespace {

bool IsC1Control(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x80 && b < 0xa0;
}

}  // namespace

// A conversion from UTF-8 into one codeset, closed with its owner.
class Converter {
 public:
  explicit Converter(std::string_view codeset)
      : cd_(iconv_open(std::string(codeset).c_str(), "UTF-8")) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // One character (its UTF-8 bytes) in the codeset, shift state and all;
  // nullopt when the set lacks it.
  // REQUIRES: ok().
  std::optional<std::string> Convert(std::string_view utf8) const {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string in(utf8);
    char buffer[32];
    char* in_at = in.data();
    size_t in_left = in.size();
    char* out_at = buffer;
    size_t out_left = sizeof buffer;
    // A count above 0 means characters only approximated (irreversibly);
    // the look-alikes of this program are better chosen than those.
    const size_t irreversible = iconv(cd_, &in_at, &in_left, &out_at, &out_left);
    if (irreversible != 0 || in_left != 0) return std::nullopt;
    if (iconv(cd_, nullptr, nullptr, &out_at, &out_left) == static_cast<size_t>(-1)) {
      return std::nullopt;
    }
    return std::string(buffer, static_cast<size_t>(out_at - buffer));
  }

 private:
  iconv_t cd_;
};

namespace {

// The usual ASCII spelling of the characters of the program's messages.
std::optional<std::string_view> AsciiSpelling(char32_t c) {
  switch (c) {
    case U'ä': return "ae";
    case U'ö': return "oe";
    case U'ü': return "ue";
    case U'Ä': return "Ae";
    case U'Ö': return "Oe";
    case U'Ü': return "Ue";
    case U'ß': return "ss";
    case U'×': return "x";
    case U'–': return "-";
    case U'„': case U'“': case U'”': return "\"";
    default: return std::nullopt;
  }
}

}  // namespace

std::string LocaleCodeset() {
  const locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (user == static_cast<locale_t>(nullptr)) {
    const std::string named = CodesetInName(CharacterTypeLocaleName());
    return named.empty() ? kAsciiCodeset : named;
  }
  const std::string codeset = nl_langinfo_l(CODESET, user);
  freelocale(user);
  return codeset;
}

bool LocaleUsesUtf8() { return IsUtf8Codeset(LocaleCodeset()); }

GlyphTable GlyphsForCodeset(std::string_view codeset) {
  GlyphTable glyphs;
  const bool utf8 = IsUtf8Codeset(codeset);
  const Converter converter(utf8 ? "UTF-8" : codeset);
  for (size_t byte = 0; byte < glyphs.size(); ++byte) {
    const auto b = static_cast<uint8_t>(byte);
    std::optional<std::string> glyph;
    if (utf8) {
      glyph = std::string(ToUtf8(b));
    } else if (converter.ok()) {
      glyph = converter.Convert(ToUtf8(b));
      // Several bytes for one glyph outside UTF-8 (EUC-JP, GB18030) may
      // take two cells on the terminal; the look-alike takes one for sure.
      // Bytes 0x80-0x9F, glyphs in KOI8-R or CP1252, are C1 controls to an
      // 8-bit ECMA-48 terminal.
      if (glyph && (glyph->size() != 1 || IsC1Control(glyph->front()))) glyph.reset();
    }
    glyphs[byte] = glyph ? *glyph : std::string(1, ToAscii(b));
  }
  return glyphs;
}

std::string MessageForCodeset(std::string_view text, std::string_view codeset) {
  return MessageSpeller(codeset).Spell(text);
}

MessageSpeller::MessageSpeller(std::string_view codeset)
    : converter_(IsUtf8Codeset(codeset) ? nullptr : std::make_unique<const Converter>(codeset)) {}

MessageSpeller::~MessageSpeller() = default;

std::string MessageSpeller::Spell(std::string_view text) const {
  if (converter_ == nullptr) return std::string(text);
  const Converter& converter = *converter_;
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const Utf8Char c = DecodeUtf8(text);
    if (c.length <= 0) {  // not UTF-8 after all: one byte as it is
      out += text.front();
      text.remove_prefix(1);
      continue;
    }
    const std::string_view character = text.substr(0, static_cast<size_t>(c.length));
    text.remove_prefix(static_cast<size_t>(c.length));
    if (c.code_point < 0x80) {
      out += character;
      continue;
    }
    if (converter.ok()) {
      if (const std::optional<std::string> converted = converter.Convert(character)) {
        out += *converted;
        continue;
      }
    }
    if (const std::optional<std::string_view> spelling = AsciiSpelling(c.code_point)) {
      out += *spelling;
    } else if (const int cp437 = FromUnicode(c.code_point); cp437 >= 0) {
      out += ToAscii(static_cast<uint8_t>(cp437));
    } else {
      out += '?';
    }
  }
  return out;
}

std::string MessageForLocale(std::string_view text) {
  return MessageForCodeset(text, LocaleCodeset());
}

}  // namespace text
