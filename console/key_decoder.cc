// Decoding terminal input bytes into PC keystrokes: the grammar of what
// xterm, VTE, rxvt, the Linux console and tmux send for keys, mouse and
// focus reports, replies and bracketed paste (ECMA-48 CSI, SS3 and control
// strings).
#include "console/key_decoder.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "console/cp437.h"
#include "console/utf8.h"

namespace console {
namespace {

constexpr char kEsc = '\x1b';
constexpr uint8_t kCursorBlock = 224;
constexpr Key kCursorKey{kCursorBlock, 0};
constexpr Key kEscKey{27, 0};
// Shift+Tab, as on a PC: no character, the scan code of Tab.
constexpr Key kBackTab{0, 15};
// Ctrl+Space / Ctrl+@ sends NUL; a PC gives character 0 with scan code 3.
constexpr Key kCtrlAt{0, 3};

constexpr std::string_view kPasteEnd = "\x1b[201~";
constexpr int kPasteStartCode = 200;
constexpr int kPasteEndCode = 201;

constexpr Key FunctionKey(int n) {
  return Key{0, static_cast<uint8_t>(n <= 10 ? 58 + n : 122 + n)};
}

// What a decoded sequence means for the bytes after it.
enum class After {
  kNothing,
  kPasteStart,
  kSequenceRest,
  kStringRest,
};

struct Step {
  Decoded decoded;
  After after = After::kNothing;
};

Step KeyStep(size_t consumed, Key key) {
  return {Decoded{Decoded::kKey, consumed, key}};
}
Step NoKey(size_t consumed, After after = After::kNothing) {
  return {Decoded{Decoded::kNone, consumed, Key{}}, after};
}
Step NeedMore() { return {Decoded{Decoded::kNeedMore, 0, Key{}}}; }

// A sequence that reaches the end of the buffer: wait for the rest, or,
// settled, drop what there is.
Step Cut(std::string_view bytes, bool settle) {
  return settle ? NoKey(bytes.size()) : NeedMore();
}

uint8_t At(std::string_view bytes, size_t i) { return static_cast<uint8_t>(bytes[i]); }

bool IsParameter(uint8_t b) { return b >= 0x30 && b <= 0x3f; }
bool IsIntermediate(uint8_t b) { return b >= 0x20 && b <= 0x2f; }
bool IsFinal(uint8_t b) { return b >= 0x40 && b <= 0x7e; }

// The numbers of a CSI parameter string ("1;5"), empty ones as 0; nullopt
// for anything but digits and semicolons (private markers, sub-parameters).
struct Parameters {
  std::array<int, 2> values{0, 0};  // the first two; the rest do not matter
};

std::optional<Parameters> ParseParameters(std::string_view text) {
  Parameters p;
  size_t index = 0;
  for (const char c : text) {
    if (c == ';') {
      ++index;
    } else if (c >= '0' && c <= '9') {
      if (index < p.values.size()) {
        int& v = p.values[index];
        v = std::min(v * 10 + (c - '0'), 100000);
      }
    } else {
      return std::nullopt;
    }
  }
  return p;
}

// The keys of the "ESC [ n ~" family; rxvt ends them in ^ or @ for Ctrl.
std::optional<Key> TildeKey(int n) {
  switch (n) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8:
      return kCursorKey;  // Home Insert Delete End PgUp PgDn, rxvt Home End
    case 11: case 12: case 13: case 14: case 15:
      return FunctionKey(n - 10);
    case 17: case 18: case 19: case 20: case 21:
      return FunctionKey(n - 11);
    case 23: case 24:
      return FunctionKey(n - 12);
    default:
      return std::nullopt;
  }
}

// A whole CSI sequence: `parameters` between "ESC [" and `final`.
Step CompleteCsi(size_t consumed, std::string_view parameters, bool intermediates,
                 uint8_t final) {
  const std::optional<Parameters> p = ParseParameters(parameters);
  if (!p || intermediates) return NoKey(consumed);
  const int first = p->values[0];
  switch (final) {
    case 'A': case 'B': case 'C': case 'D':  // arrows
    case 'H': case 'F':                      // Home, End
    case 'E': case 'G':                      // keypad 5 (xterm, Linux console)
      return KeyStep(consumed, kCursorKey);
    case 'a': case 'b': case 'c': case 'd':  // rxvt Shift+arrows
      return parameters.empty() ? KeyStep(consumed, kCursorKey) : NoKey(consumed);
    case 'P': case 'Q': case 'R': case 'S':
      // F1-F4 with modifiers carry 1 first; "ESC [ row ; column R" is a
      // cursor position report.
      return first <= 1 ? KeyStep(consumed, FunctionKey(final - 'P' + 1)) : NoKey(consumed);
    case 'Z':
      return parameters.empty() ? KeyStep(consumed, kBackTab) : NoKey(consumed);
    case '~':
      if (first == kPasteStartCode) return NoKey(consumed, After::kPasteStart);
      [[fallthrough]];
    case '^': case '@': {
      const std::optional<Key> key = TildeKey(first);
      return key ? KeyStep(consumed, *key) : NoKey(consumed);
    }
    default:
      return NoKey(consumed);
  }
}

// "ESC [" at the front of `bytes`.
Step DecodeCsi(std::string_view bytes, bool settle) {
  if (bytes.size() < 3) return Cut(bytes, settle);
  if (bytes[2] == '[') {  // Linux console F1-F5: ESC [ [ A..E
    if (bytes.size() < 4) return Cut(bytes, settle);
    const uint8_t b = At(bytes, 3);
    if (b >= 'A' && b <= 'E') return KeyStep(4, FunctionKey(b - 'A' + 1));
    return NoKey(3);
  }
  if (bytes[2] == 'M') {  // X10 mouse report: three raw bytes follow
    return bytes.size() < 6 ? Cut(bytes, settle) : NoKey(6);
  }
  size_t i = 2;
  bool intermediates = false;
  for (; i < bytes.size(); ++i) {
    const uint8_t b = At(bytes, i);
    if (IsFinal(b)) {
      return CompleteCsi(i + 1, bytes.substr(2, i - 2), intermediates, b);
    }
    if (IsIntermediate(b)) {
      intermediates = true;
    } else if (!IsParameter(b) || intermediates) {
      // Not a CSI byte (a control, another Escape, text): the sequence is
      // broken off and that byte is read on its own.
      return NoKey(i);
    }
    if (i - 2 + 1 > kMaxSequenceParameters) return NoKey(i + 1, After::kSequenceRest);
  }
  return Cut(bytes, settle);
}

// "ESC O" at the front of `bytes`. Old xterms put a modifier digit before
// the final byte; rxvt sends Ctrl+arrows as ESC O a..d.
Step DecodeSs3(std::string_view bytes, bool settle) {
  size_t i = 2;
  for (; i < bytes.size() && IsParameter(At(bytes, i)); ++i) {
    if (i - 2 + 1 > kMaxSequenceParameters) return NoKey(i + 1, After::kSequenceRest);
  }
  if (i == bytes.size()) return Cut(bytes, settle);
  const uint8_t final = At(bytes, i);
  if (!IsFinal(final)) return NoKey(2);  // Alt+O, then the next byte afresh
  const size_t consumed = i + 1;
  switch (final) {
    case 'A': case 'B': case 'C': case 'D': case 'H': case 'F': case 'E':
    case 'a': case 'b': case 'c': case 'd':
      return KeyStep(consumed, kCursorKey);
    case 'P': case 'Q': case 'R': case 'S':
      return KeyStep(consumed, FunctionKey(final - 'P' + 1));
    case 'M':  // keypad Enter in application mode
      return KeyStep(consumed, Key{13, 0});
    case 'X':
      return KeyStep(consumed, Key{'=', 0});
    default:
      if (final >= 'j' && final <= 'y') {  // keypad * + , - . / 0-9
        return KeyStep(consumed, Key{static_cast<uint8_t>(final - 'j' + '*'), 0});
      }
      return NoKey(consumed);
  }
}

// A control string (OSC, DCS, SOS, PM, APC) after its two-byte opening,
// ended by ST (ESC \) or BEL, cancelled by CAN or SUB, or by an Escape that
// starts something else.
Step DecodeString(std::string_view bytes, bool settle) {
  for (size_t i = 2; i < bytes.size(); ++i) {
    const uint8_t b = At(bytes, i);
    if (b == 0x07 || b == 0x18 || b == 0x1a) return NoKey(i + 1);
    if (b == 0x1b) {
      if (i + 1 == bytes.size()) return Cut(bytes, settle);
      return NoKey(bytes[i + 1] == '\\' ? i + 2 : i);
    }
    if (i - 2 + 1 > kMaxStringBytes) return NoKey(i + 1, After::kStringRest);
  }
  return Cut(bytes, settle);
}

Step DecodeEscape(std::string_view bytes, bool settle) {
  if (bytes.size() == 1) return settle ? KeyStep(1, kEscKey) : NeedMore();
  const uint8_t next = At(bytes, 1);
  switch (next) {
    case '[':
      return DecodeCsi(bytes, settle);
    case 'O':
      return DecodeSs3(bytes, settle);
    case ']': case 'P': case 'X': case '^': case '_':
      return DecodeString(bytes, settle);
    case kEsc: {
      if (bytes.size() == 2) return settle ? KeyStep(1, kEscKey) : NeedMore();
      if (bytes[2] != '[' && bytes[2] != 'O') return KeyStep(1, kEscKey);
      // Alt with a cursor or function key.
      Step inner = DecodeEscape(bytes.substr(1), settle);
      if (inner.decoded.kind == Decoded::kNeedMore) return inner;
      return NoKey(inner.decoded.consumed + 1, inner.after);
    }
    default:
      break;
  }
  if (next < 0x80) return NoKey(2);  // Alt+key
  const Utf8Char c = DecodeUtf8(bytes.substr(1));
  if (c.length == 0) return Cut(bytes, settle);
  return NoKey(c.length > 0 ? 1 + static_cast<size_t>(c.length) : 2);
}

Step DecodeStep(std::string_view bytes, bool settle) {
  const uint8_t b = At(bytes, 0);
  if (b == kEsc) return DecodeEscape(bytes, settle);
  if (b == 0x7f || b == 0x08) return KeyStep(1, Key{8, 0});
  // Enter is CR; LF too, for a terminal that translates it.
  if (b == '\r' || b == '\n') return KeyStep(1, Key{13, 0});
  if (b == 0) return KeyStep(1, kCtrlAt);
  if (b < 0x80) return KeyStep(1, Key{b, 0});
  const Utf8Char c = DecodeUtf8(bytes);
  if (c.length == 0) return Cut(bytes, settle);
  if (c.length < 0) return NoKey(1);
  const int cp437 = FromUnicode(c.code_point);
  // Code page 437 has glyphs at 1-31 and 127 too (☺, ⌂); typed, they are
  // no control keys.
  if (cp437 < 0x80) return NoKey(static_cast<size_t>(c.length));
  return KeyStep(static_cast<size_t>(c.length), Key{static_cast<uint8_t>(cp437), 0});
}

}  // namespace

Decoded DecodeKey(std::string_view bytes, bool settle) {
  assert(!bytes.empty());
  return DecodeStep(bytes, settle).decoded;
}

void KeyDecoder::Feed(std::string_view bytes) {
  buffer_.append(bytes);
  Decode(false);
}

std::optional<Key> KeyDecoder::Next() {
  if (keys_.empty()) return std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

bool KeyDecoder::NeedsMore() const {
  return !in_paste_ && (!buffer_.empty() || skip_ != Skip::kNothing);
}

void KeyDecoder::Settle() {
  if (in_paste_) return;
  Decode(true);
}

void KeyDecoder::EndPaste() {
  if (!in_paste_) return;
  in_paste_ = false;
  // What is left is at most the start of the end marker that never came.
  buffer_.clear();
}

bool KeyDecoder::SkipPaste(std::string_view& rest) {
  const size_t end = rest.find(kPasteEnd);
  if (end != std::string_view::npos) {
    rest.remove_prefix(end + kPasteEnd.size());
    in_paste_ = false;
    return true;
  }
  // Keep only what may be the start of a cut end marker.
  size_t keep = std::min(rest.size(), kPasteEnd.size() - 1);
  while (keep > 0 && !kPasteEnd.starts_with(rest.substr(rest.size() - keep))) --keep;
  rest.remove_prefix(rest.size() - keep);
  return false;
}

bool KeyDecoder::SkipRest(std::string_view& rest, bool settle) {
  while (!rest.empty()) {
    const uint8_t b = At(rest, 0);
    if (skip_ == Skip::kSequenceRest) {
      if (IsParameter(b) || IsIntermediate(b)) {
        rest.remove_prefix(1);
        continue;
      }
      if (IsFinal(b)) rest.remove_prefix(1);
      skip_ = Skip::kNothing;
      return true;
    }
    if (b == 0x07 || b == 0x18 || b == 0x1a) {
      rest.remove_prefix(1);
      skip_ = Skip::kNothing;
      return true;
    }
    if (b == 0x1b) {
      if (rest.size() == 1) break;  // perhaps the start of ST
      if (rest[1] == '\\') rest.remove_prefix(2);
      skip_ = Skip::kNothing;
      return true;
    }
    rest.remove_prefix(1);
  }
  if (settle) {
    // The sequence broke off; what follows later is read afresh. An Escape
    // that stood where its terminator would be belongs to it.
    rest.remove_prefix(rest.size());
    skip_ = Skip::kNothing;
    return true;
  }
  return false;
}

void KeyDecoder::Decode(bool settle) {
  std::string_view rest = buffer_;
  while (true) {
    if (in_paste_) {
      if (!SkipPaste(rest)) break;
      continue;
    }
    if (skip_ != Skip::kNothing) {
      if (!SkipRest(rest, settle)) break;
      continue;
    }
    if (rest.empty()) break;
    const Step step = DecodeStep(rest, settle);
    if (step.decoded.kind == Decoded::kNeedMore) break;
    if (step.decoded.kind == Decoded::kKey) keys_.push_back(step.decoded.key);
    rest.remove_prefix(step.decoded.consumed);
    switch (step.after) {
      case After::kNothing: break;
      case After::kPasteStart: in_paste_ = true; break;
      case After::kSequenceRest: skip_ = Skip::kSequenceRest; break;
      case After::kStringRest: skip_ = Skip::kStringRest; break;
    }
  }
  buffer_.erase(0, buffer_.size() - rest.size());
}

}  // namespace console
