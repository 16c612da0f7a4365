// Key reports of the keyboard protocol, and the terminal's replies to the
// queries, turned into keys and replies.
#include "console/key_decoder_reports.h"

#include <algorithm>
#include <optional>

#include "console/key_decoder_keys.h"
#include "text/cp437.h"

namespace console::key_decoder_internal {
namespace {

// Keyboard protocol modifier bits (the report carries 1 + bits).
constexpr int kModShift = 1;
constexpr int kModAlt = 2;
constexpr int kModCtrl = 4;
constexpr int kModSuper = 8;
constexpr int kModHyper = 16;
constexpr int kModMeta = 32;
constexpr int kModLocks = 64 | 128;  // Caps Lock, Num Lock

// The key event of a release.
constexpr int kReleased = 3;

// The keyboard protocol's own codes of the lock keys (Caps, Scroll, Num) and
// of the modifier keys, which it reports pressed alone only where asked to.
constexpr bool IsLockOrModifierKey(int code) {
  return (code >= 57358 && code <= 57360) || (code >= 57441 && code <= 57452);
}

Decoded KeyOf(size_t consumed, Key key) { return {Decoded::Kind::Key, consumed, key, Reply{}}; }
Decoded NoKeyOf(size_t consumed) { return {Decoded::Kind::None, consumed, Key{}, Reply{}}; }
Decoded ReplyOf(size_t consumed, Reply reply) {
  return {Decoded::Kind::Reply, consumed, Key{}, reply};
}

// The digits of `text` as a number; nullopt unless it is digits only (empty
// is 0).
std::optional<int> Number(std::string_view text) {
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = std::min(value * 10 + (c - '0'), 10'000'000);
  }
  return value;
}

// Field `index` of a list separated by `separator`; empty past the end.
std::string_view Field(std::string_view text, char separator, size_t index) {
  for (; index > 0; --index) {
    const size_t at = text.find(separator);
    if (at == std::string_view::npos) return {};
    text.remove_prefix(at + 1);
  }
  return text.substr(0, text.find(separator));
}

// The key for the code of a key report without its modifiers: Enter, Tab
// and Backspace as their controls, text as its character where code page
// 437 has it, and everything else the protocol numbers (F13 and up, the
// keypad and media keys, text without a glyph here) as Other.
Key ReportedKey(int code) {
  switch (code) {
    case 13: return CharacterKey(13);
    case 9: return CharacterKey(9);
    case 127: case 8: return CharacterKey(8);
    default: break;
  }
  if (code >= 0x20 && code < 0x7f) return CharacterKey(static_cast<uint8_t>(code));
  const int cp437 =
      code >= 0 && code < 0x110000 ? text::FromUnicode(static_cast<char32_t>(code)) : -1;
  if (cp437 >= 0x80) return CharacterKey(static_cast<uint8_t>(cp437));
  return NamedKey(KeyName::Other);
}

// The keys that Ctrl turns into a control character: letters, Space and
// @ [ \ ] ^ _.
bool HasControlCharacter(int code) {
  return (code >= '@' && code <= '_') || (code >= 'a' && code <= 'z') || code == ' ';
}

// A key as the keyboard protocol reports it: `code`, the report's modifier
// field `mods` (1 + the modifier bits) and its event.
Decoded ReportedKeystroke(size_t consumed, int code, int mods, int event) {
  if (event == kReleased || IsLockOrModifierKey(code)) return NoKeyOf(consumed);
  const int modifiers = (mods > 0 ? mods - 1 : 0) & ~kModLocks;
  // Esc with a modifier is Esc, as ESC ESC is.
  if (code == 27) return KeyOf(consumed, kEscKey);
  Key key = ReportedKey(code);
  if ((modifiers & kModCtrl) != 0 && HasControlCharacter(code)) {
    key = AsciiKey(static_cast<uint8_t>(code & 0x1f));
  } else if ((modifiers & kModShift) != 0 && code == 9) {
    key = kBackTab;
  } else if ((modifiers & kModShift) != 0 && code >= 'a' && code <= 'z') {
    key = CharacterKey(static_cast<uint8_t>(code - 'a' + 'A'));
  }
  if ((modifiers & (kModAlt | kModSuper | kModHyper | kModMeta)) != 0) key = WithAltKey(key);
  return KeyOf(consumed, key);
}

}  // namespace

Decoded DecodeKeyReport(size_t consumed, std::string_view parameters) {
  const std::string_view key_field = Field(parameters, ';', 0);
  const std::string_view modifier_field = Field(parameters, ';', 1);
  const std::optional<int> code = Number(Field(key_field, ':', 0));
  const std::optional<int> mods = Number(Field(modifier_field, ':', 0));
  const std::optional<int> event = Number(Field(modifier_field, ':', 1));
  if (!code || !mods || !event) return NoKeyOf(consumed);
  return ReportedKeystroke(consumed, *code, *mods, *event);
}

Decoded DecodeModifiedKey(size_t consumed, int code, int mods) {
  return ReportedKeystroke(consumed, code, mods, 1);
}

Decoded DecodeQueryReply(size_t consumed, std::string_view parameters, uint8_t final) {
  if (final == 'u') {
    const std::optional<int> flags = Number(parameters.substr(1));
    return flags ? ReplyOf(consumed, Reply{Reply::Kind::KeyboardFlags, *flags}) : NoKeyOf(consumed);
  }
  if (final == 'c') return ReplyOf(consumed, Reply{Reply::Kind::DeviceAttributes, 0});
  return NoKeyOf(consumed);
}

}  // namespace console::key_decoder_internal
