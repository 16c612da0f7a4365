// Decoding terminal input bytes into keys: the grammar of what
// xterm, VTE, rxvt, the Linux console and tmux send for keys, mouse and
// focus reports and bracketed paste (ECMA-48 CSI, SS3 and control strings,
// their C1 forms, Alt as an Escape in front, UTF-8), and the stream that
// carries a cut sequence over to the next read. What the keyboard protocol
// and the replies to the queries mean is key_decoder_reports.cc's.
#include "console/key_decoder.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "console/key_decoder_keys.h"
#include "console/key_decoder_reports.h"
#include "text/cp437.h"
#include "text/utf8.h"

namespace console {
namespace {

using key_decoder_internal::AsciiKey;
using key_decoder_internal::DecodeKeyReport;
using key_decoder_internal::DecodeModifiedKey;
using key_decoder_internal::DecodeQueryReply;
using key_decoder_internal::kBackTab;
using key_decoder_internal::kEscKey;
using key_decoder_internal::ModifiersOf;
using key_decoder_internal::WithAltKey;
using key_decoder_internal::WithModifiers;

constexpr char kEsc = '\x1b';

// The paste end marker in the form of the start marker's introducer.
constexpr std::string_view kPasteEnd = "\x1b[201~";
constexpr std::string_view kPasteEndC1 = "\x9b" "201~";
constexpr std::string_view kPasteEndC1Utf8 = "\xc2\x9b" "201~";
constexpr std::string_view kPasteStartParameters = "200";

// C1 controls that open a sequence, and ST, which closes a control string.
constexpr uint8_t kCsi = 0x9b;
constexpr uint8_t kSs3 = 0x8f;
constexpr uint8_t kDcs = 0x90;
constexpr uint8_t kSos = 0x98;
constexpr uint8_t kSt = 0x9c;
constexpr uint8_t kOsc = 0x9d;
constexpr uint8_t kPm = 0x9e;
constexpr uint8_t kApc = 0x9f;

constexpr Key kOtherKey = NamedKey(KeyName::Other);

// What a decoded sequence means for the bytes after it.
enum class After {
  Nothing,
  PasteStart,
  SequenceRest,
  StringRest,
};

struct Step {
  Decoded decoded;
  After after = After::Nothing;
  std::string_view paste_end;  // with PasteStart
};

Step KeyStep(size_t consumed, Key key) {
  return {Decoded{Decoded::Kind::Key, consumed, key, Reply{}}, After::Nothing, {}};
}
Step NoKey(size_t consumed, After after = After::Nothing) {
  return {Decoded{Decoded::Kind::None, consumed, Key{}, Reply{}}, after, {}};
}
// A sequence the keyboard protocol or the queries define, decoded whole.
Step ReportStep(const Decoded& decoded) { return {decoded, After::Nothing, {}}; }
Step NeedMore() { return {Decoded{Decoded::Kind::NeedMore, 0, Key{}, Reply{}}, After::Nothing, {}}; }

// A sequence that reaches the end of the buffer: wait for the rest, or,
// settled, drop what there is.
Step Cut(std::string_view bytes, bool settle) {
  return settle ? NoKey(bytes.size()) : NeedMore();
}

uint8_t At(std::string_view bytes, size_t i) { return static_cast<uint8_t>(bytes[i]); }

bool IsParameter(uint8_t b) { return b >= 0x30 && b <= 0x3f; }
bool IsIntermediate(uint8_t b) { return b >= 0x20 && b <= 0x2f; }
bool IsFinal(uint8_t b) { return b >= 0x40 && b <= 0x7e; }
bool IsCancel(uint8_t b) { return b == 0x18 || b == 0x1a; }  // CAN, SUB

// A C1 control at the front of `bytes`: raw, or encoded in UTF-8.
struct C1 {
  uint8_t code = 0;
  size_t length = 0;  // 0: a lone C2 at the end, which may still become one
};

std::optional<C1> C1At(std::string_view bytes) {
  const uint8_t lead = At(bytes, 0);
  if (lead >= 0x80 && lead <= 0x9f) return C1{lead, 1};
  if (lead != 0xc2) return std::nullopt;
  if (bytes.size() < 2) return C1{0, 0};
  const uint8_t next = At(bytes, 1);
  if (next >= 0x80 && next <= 0x9f) return C1{next, 2};
  return std::nullopt;
}

// How a byte inside a sequence (after its introducer) is taken.
struct Inner {
  enum class Kind {
    Break,  // an Escape or a C1 control: the sequence is broken off there
    Cut,    // the buffer ends in the middle of a character
    Other,  // anything else; `length` bytes (a whole UTF-8 character)
  };
  Kind kind = Kind::Other;
  size_t length = 1;
};

Inner InnerAt(std::string_view bytes) {
  const uint8_t b = At(bytes, 0);
  if (b == kEsc) return {Inner::Kind::Break, 0};
  if (b < 0x80) return {Inner::Kind::Other, 1};
  // A whole character is taken as one, so that a continuation byte in the
  // C1 range (the 9B of "ě") is not a CSI.
  const text::Utf8Char c = text::DecodeUtf8(bytes);
  if (c.length == 0) return {Inner::Kind::Cut, 0};
  if (c.length > 0) {
    return c.code_point >= 0x80 && c.code_point <= 0x9f ? Inner{Inner::Kind::Break, 0}
                                                        : Inner{Inner::Kind::Other, static_cast<size_t>(c.length)};
  }
  if (b <= 0x9f) return {Inner::Kind::Break, 0};
  return {Inner::Kind::Other, 1};
}

// Bytes that are no UTF-8 character at `at`: the lead byte and the
// continuation bytes that follow it, as many as its kind of lead promises,
// so that they are not read as C1 controls. Cut while more may follow.
Step InvalidUtf8(std::string_view bytes, size_t at, bool settle) {
  const uint8_t lead = At(bytes, at);
  const size_t promised = lead >= 0xf0 && lead <= 0xf7 ? 3
                          : lead >= 0xe0 && lead <= 0xef ? 2
                          : lead >= 0xc0 && lead <= 0xdf ? 1
                                                         : 0;
  size_t end = at + 1;
  while (end < bytes.size() && end - at - 1 < promised && At(bytes, end) >= 0x80 &&
         At(bytes, end) <= 0xbf) {
    ++end;
  }
  if (end == bytes.size() && end - at - 1 < promised) return Cut(bytes, settle);
  return NoKey(end);
}

// The numbers of a CSI parameter string ("1;5"), empty ones as 0; nullopt
// for anything but digits and semicolons (private markers, sub-parameters).
struct Parameters {
  std::array<int, 3> values{0, 0, 0};  // the first three; the rest do not matter
  size_t count = 1;
};

std::optional<Parameters> ParseParameters(std::string_view text) {
  Parameters p;
  size_t index = 0;
  for (const char c : text) {
    if (c == ';') {
      ++index;
      ++p.count;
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
// The numbers not known here are function keys beyond F12 or shifted ones
// (the Linux console's Shift+F1 is 25), except the paste markers: one that
// comes without its paste is no key.
std::optional<Key> TildeKey(int n) {
  switch (n) {
    case 1: case 7: return NamedKey(KeyName::Home);  // 7: rxvt's
    case 2: return NamedKey(KeyName::Insert);
    case 3: return NamedKey(KeyName::Delete);
    case 4: case 8: return NamedKey(KeyName::End);
    case 5: return NamedKey(KeyName::PageUp);
    case 6: return NamedKey(KeyName::PageDown);
    case 11: case 12: case 13: case 14: case 15:
      return FunctionKey(n - 10);
    case 17: case 18: case 19: case 20: case 21:
      return FunctionKey(n - 11);
    case 23: case 24:
      return FunctionKey(n - 12);
    case 200: case 201:
      return std::nullopt;
    default:
      return kOtherKey;
  }
}

// The key of the final byte of ESC [ A or ESC O A and their kin, the cursor
// keys and the keypad's middle (E; the Linux console sends ESC [ G).
std::optional<Key> CursorKey(uint8_t final) {
  switch (final) {
    case 'A': return NamedKey(KeyName::Up);
    case 'B': return NamedKey(KeyName::Down);
    case 'C': return NamedKey(KeyName::Right);
    case 'D': return NamedKey(KeyName::Left);
    case 'H': return NamedKey(KeyName::Home);
    case 'F': return NamedKey(KeyName::End);
    case 'E': return NamedKey(KeyName::Begin);
    default: return std::nullopt;
  }
}

// rxvt's arrows with a modifier, ESC [ a (Shift+Up) to ESC O d (Ctrl+Left).
Key RxvtArrow(uint8_t final, Modifiers modifiers) {
  return WithModifiers(*CursorKey(static_cast<uint8_t>(final - 'a' + 'A')), modifiers);
}

// A whole, well-formed CSI sequence: `parameters` between the introducer
// and `final`. `paste_end` is the end marker of a paste it may start.
Step CompleteCsi(size_t consumed, std::string_view parameters, bool intermediates,
                 uint8_t final, std::string_view paste_end) {
  if (intermediates) return NoKey(consumed);
  if (parameters.starts_with('?')) {
    return ReportStep(DecodeQueryReply(consumed, parameters, final));
  }
  if (final == 'u') return ReportStep(DecodeKeyReport(consumed, parameters));
  const std::optional<Parameters> p = ParseParameters(parameters);
  if (!p) return NoKey(consumed);
  const int first = p->values[0];
  // xterm's modifiers: ESC [ 1 ; 5 A is Ctrl+Up.
  const Modifiers modifiers = ModifiersOf(p->values[1]);
  if (const std::optional<Key> cursor = CursorKey(final == 'G' ? 'E' : final)) {
    return KeyStep(consumed, WithModifiers(*cursor, modifiers));
  }
  switch (final) {
    case 'a': case 'b': case 'c': case 'd':
      return parameters.empty() ? KeyStep(consumed, RxvtArrow(final, Modifiers{.shift = true}))
                                : NoKey(consumed);
    case 'P': case 'Q': case 'R': case 'S':
      // F1-F4 with modifiers carry 1 first; "ESC [ row ; column R" is a
      // cursor position report.
      return first <= 1 ? KeyStep(consumed, FunctionKey(final - 'P' + 1, modifiers))
                        : NoKey(consumed);
    case 'Z':
      return parameters.empty() ? KeyStep(consumed, kBackTab) : NoKey(consumed);
    case '~':
      if (parameters == kPasteStartParameters) {
        Step step = NoKey(consumed, After::PasteStart);
        step.paste_end = paste_end;
        return step;
      }
      // xterm's report of a modified key (modifyOtherKeys): 27 ; mods ; code.
      if (first == 27 && p->count == 3) {
        return ReportStep(DecodeModifiedKey(consumed, p->values[2], p->values[1]));
      }
      [[fallthrough]];
    case '^': case '@': {
      // rxvt ends them in ^ for Ctrl and @ for Ctrl+Shift.
      const Modifiers rxvt{.shift = final == '@', .ctrl = final != '~'};
      const std::optional<Key> key = TildeKey(first);
      return key ? KeyStep(consumed, WithModifiers(WithModifiers(*key, modifiers), rxvt))
                 : NoKey(consumed);
    }
    default:
      return NoKey(consumed);
  }
}

// A CSI sequence whose body starts at `body` (after ESC [ or its C1 form).
Step DecodeCsi(std::string_view bytes, size_t body, bool settle, std::string_view paste_end) {
  if (bytes.size() <= body) return Cut(bytes, settle);
  if (body == 2 && bytes[2] == '[') {  // Linux console F1-F5: ESC [ [ A..E
    if (bytes.size() < 4) return Cut(bytes, settle);
    const uint8_t b = At(bytes, 3);
    if (b >= 'A' && b <= 'E') return KeyStep(4, FunctionKey(b - 'A' + 1));
    // Whatever printable byte follows belongs to the sequence.
    return b >= 0x20 && b < 0x7f ? NoKey(4) : NoKey(3);
  }
  if (bytes[body] == 'M') {  // X10 mouse report: three raw bytes follow
    return bytes.size() < body + 4 ? Cut(bytes, settle) : NoKey(body + 4);
  }
  bool intermediates = false;
  bool malformed = false;  // a control, text or a parameter after an intermediate
  for (size_t i = body; i < bytes.size();) {
    const uint8_t b = At(bytes, i);
    if (IsFinal(b)) {
      if (malformed) return NoKey(i + 1);
      return CompleteCsi(i + 1, bytes.substr(body, i - body), intermediates, b, paste_end);
    }
    if (IsCancel(b)) return NoKey(i + 1);
    const Inner inner = InnerAt(bytes.substr(i));
    // Broken off: the Escape or C1 control starts the next sequence.
    if (inner.kind == Inner::Kind::Break) return NoKey(i);
    if (inner.kind == Inner::Kind::Cut) return Cut(bytes, settle);
    if (IsIntermediate(b)) {
      intermediates = true;
    } else if (!IsParameter(b) || intermediates) {
      malformed = true;
    }
    i += inner.length;
    if (i - body > kMaxSequenceParameters) return NoKey(i, After::SequenceRest);
  }
  return Cut(bytes, settle);
}

// An SS3 sequence whose body starts at `body`. Old xterms put a modifier
// digit before the final byte; rxvt sends Ctrl+arrows as ESC O a..d.
Step DecodeSs3(std::string_view bytes, size_t body, bool settle) {
  size_t i = body;
  for (; i < bytes.size() && IsParameter(At(bytes, i)); ++i) {
    if (i - body + 1 > kMaxSequenceParameters) return NoKey(i + 1, After::SequenceRest);
  }
  if (i == bytes.size()) return Cut(bytes, settle);
  const uint8_t final = At(bytes, i);
  // A control, an Escape or text beyond ASCII is no part of it: Alt+O, then
  // that byte afresh.
  if (final < 0x20 || final >= 0x7f) return NoKey(i);
  const size_t consumed = i + 1;
  // The modifier digits before the final byte (ESC O 5 C is Ctrl+Right).
  int modifier = 0;
  for (size_t d = body; d < i; ++d) {
    const uint8_t b = At(bytes, d);
    modifier = b >= '0' && b <= '9' ? std::min(modifier * 10 + (b - '0'), 1000) : 0;
  }
  const Modifiers modifiers = ModifiersOf(modifier);
  if (const std::optional<Key> cursor = CursorKey(final)) {
    return KeyStep(consumed, WithModifiers(*cursor, modifiers));
  }
  switch (final) {
    case 'a': case 'b': case 'c': case 'd':
      return KeyStep(consumed, RxvtArrow(final, Modifiers{.ctrl = true}));
    case 'P': case 'Q': case 'R': case 'S':
      return KeyStep(consumed, FunctionKey(final - 'P' + 1, modifiers));
    case 'M':  // keypad Enter in application mode
      return KeyStep(consumed, CharacterKey(13));
    case 'X':
      return KeyStep(consumed, CharacterKey('='));
    default:
      if (final >= 'j' && final <= 'y') {  // keypad * + , - . / 0-9
        return KeyStep(consumed, CharacterKey(static_cast<uint8_t>(final - 'j' + '*')));
      }
      return NoKey(consumed);
  }
}

// How a byte inside a control string is taken.
struct StringByte {
  enum class Kind {
    End,    // BEL, ST (ESC \, or its C1 form), CAN or SUB: `length` bytes end it
    Break,  // an Escape that starts something else
    Cut,    // the buffer ends where the outcome is not known yet
    Body,   // `length` bytes of its body
  };
  Kind kind = Kind::Body;
  size_t length = 1;
};

StringByte StringByteAt(std::string_view bytes) {
  const uint8_t b = At(bytes, 0);
  if (b == 0x07 || IsCancel(b)) return {StringByte::Kind::End, 1};
  if (b == kEsc) {
    if (bytes.size() == 1) return {StringByte::Kind::Cut, 0};
    return bytes[1] == '\\' ? StringByte{StringByte::Kind::End, 2} : StringByte{StringByte::Kind::Break, 0};
  }
  if (b < 0x80) return {StringByte::Kind::Body, 1};
  const text::Utf8Char c = text::DecodeUtf8(bytes);
  if (c.length == 0) return {StringByte::Kind::Cut, 0};
  // ST in its C1 form ends it; any other C1 control breaks it off.
  const auto c1 = [](char32_t code, size_t length) {
    return code == kSt ? StringByte{StringByte::Kind::End, length} : StringByte{StringByte::Kind::Break, 0};
  };
  if (c.length > 0) {
    if (c.code_point >= 0x80 && c.code_point <= 0x9f) return c1(c.code_point, 2);
    return {StringByte::Kind::Body, static_cast<size_t>(c.length)};
  }
  if (b <= 0x9f) return c1(b, 1);
  return {StringByte::Kind::Body, 1};
}

// A control string (OSC, DCS, SOS, PM, APC) whose body starts at `body`.
Step DecodeString(std::string_view bytes, size_t body, bool settle) {
  for (size_t i = body; i < bytes.size();) {
    const StringByte s = StringByteAt(bytes.substr(i));
    switch (s.kind) {
      case StringByte::Kind::End: return NoKey(i + s.length);
      case StringByte::Kind::Break: return NoKey(i);
      case StringByte::Kind::Cut: return Cut(bytes, settle);
      case StringByte::Kind::Body: break;
    }
    i += s.length;
    if (i - body > kMaxStringBytes) return NoKey(i, After::StringRest);
  }
  return Cut(bytes, settle);
}

// The sequence a C1 control of `length` bytes at the front of `bytes` opens.
Step DecodeC1(std::string_view bytes, const C1& c1, bool settle) {
  switch (c1.code) {
    case kCsi:
      return DecodeCsi(bytes, c1.length, settle, c1.length == 1 ? kPasteEndC1 : kPasteEndC1Utf8);
    case kSs3:
      return DecodeSs3(bytes, c1.length, settle);
    case kDcs: case kSos: case kOsc: case kPm: case kApc:
      return DecodeString(bytes, c1.length, settle);
    default:
      return NoKey(c1.length);  // a control of its own (NEL, ST, ...)
  }
}

// What an Escape in front of `inner`, decoded from the bytes after it, makes
// of it: Alt with the key it is, or, in front of what is no key, the Esc
// key by itself, the rest read afresh.
Step WithAlt(const Step& inner) {
  switch (inner.decoded.kind) {
    case Decoded::Kind::NeedMore:
      return inner;
    case Decoded::Kind::Key:
      return KeyStep(inner.decoded.consumed + 1, WithAltKey(inner.decoded.key));
    case Decoded::Kind::None:
    case Decoded::Kind::Reply:
      break;
  }
  return KeyStep(1, kEscKey);
}

// What an Escape in front of the C1 control `inner` was decoded from makes
// of it. A terminal sends the two together only where something else
// followed the Esc key at once: no lone Esc then, but Alt with the key the
// control's sequence gives, or no key, as Alt in front of invalid bytes is.
// What the sequence is besides (a reply, the start of a paste, the rest of
// an overlong one to skip) stands.
Step WithAltC1(Step inner) {
  if (inner.decoded.kind == Decoded::Kind::NeedMore) return inner;
  ++inner.decoded.consumed;
  if (inner.decoded.kind == Decoded::Kind::Key) inner.decoded.key = WithAltKey(inner.decoded.key);
  return inner;
}

// The key of a character beyond ASCII typed by itself. Code page 437 has
// glyphs at 1-31 and 127 too (☺, ⌂); typed, they are no control keys (♥ is
// no Ctrl-C), and a character without a glyph is a key all the same.
Key TypedKey(char32_t code_point) {
  const int cp437 = text::FromUnicode(code_point);
  return cp437 < 0x80 ? kOtherKey : CharacterKey(static_cast<uint8_t>(cp437));
}

bool IntroducesSequence(uint8_t byte) {
  switch (byte) {
    case '[': case 'O': case ']': case 'P': case 'X': case '^': case '_': return true;
    default: return false;
  }
}

Step DecodeEscape(std::string_view bytes, bool settle) {
  if (bytes.size() == 1) return settle ? KeyStep(1, kEscKey) : NeedMore();
  const uint8_t next = At(bytes, 1);
  // Alt+[ and the like: only once nothing more comes is it no sequence.
  if (bytes.size() == 2 && IntroducesSequence(next)) {
    return settle ? KeyStep(2, WithAltKey(AsciiKey(next))) : NeedMore();
  }
  switch (next) {
    case '[':
      return DecodeCsi(bytes, 2, settle, kPasteEnd);
    case 'O':
      return DecodeSs3(bytes, 2, settle);
    case ']': case 'P': case 'X': case '^': case '_':
      return DecodeString(bytes, 2, settle);
    case kEsc:
      if (bytes.size() == 2) return settle ? KeyStep(1, kEscKey) : NeedMore();
      if (bytes[2] != '[' && bytes[2] != 'O') return KeyStep(1, kEscKey);
      return WithAlt(DecodeEscape(bytes.substr(1), settle));
    default:
      break;
  }
  if (next < 0x80) return KeyStep(2, WithAltKey(AsciiKey(next)));
  if (const std::optional<C1> c1 = C1At(bytes.substr(1))) {
    if (c1->length == 0) return Cut(bytes, settle);
    return WithAltC1(DecodeC1(bytes.substr(1), *c1, settle));
  }
  const text::Utf8Char c = text::DecodeUtf8(bytes.substr(1));
  if (c.length == 0) return Cut(bytes, settle);
  if (c.length < 0) return InvalidUtf8(bytes, 1, settle);
  return KeyStep(1 + static_cast<size_t>(c.length), WithAltKey(TypedKey(c.code_point)));
}

Step DecodeStep(std::string_view bytes, bool settle) {
  const uint8_t b = At(bytes, 0);
  if (b == kEsc) return DecodeEscape(bytes, settle);
  if (b < 0x80) return KeyStep(1, AsciiKey(b));
  if (const std::optional<C1> c1 = C1At(bytes)) {
    if (c1->length == 0) return Cut(bytes, settle);
    return DecodeC1(bytes, *c1, settle);
  }
  const text::Utf8Char c = text::DecodeUtf8(bytes);
  if (c.length == 0) return Cut(bytes, settle);
  if (c.length < 0) return InvalidUtf8(bytes, 0, settle);
  return KeyStep(static_cast<size_t>(c.length), TypedKey(c.code_point));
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

std::optional<Reply> KeyDecoder::NextReply() {
  if (replies_.empty()) return std::nullopt;
  const Reply reply = replies_.front();
  replies_.pop_front();
  return reply;
}

bool KeyDecoder::NeedsMore() const {
  return !in_paste_ && (!buffer_.empty() || skip_ != Skip::Nothing);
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
  const size_t end = rest.find(paste_end_);
  if (end != std::string_view::npos) {
    rest.remove_prefix(end + paste_end_.size());
    in_paste_ = false;
    return true;
  }
  // Keep only what may be the start of a cut end marker.
  size_t keep = std::min(rest.size(), paste_end_.size() - 1);
  while (keep > 0 && !paste_end_.starts_with(rest.substr(rest.size() - keep))) --keep;
  rest.remove_prefix(rest.size() - keep);
  return false;
}

bool KeyDecoder::SkipRest(std::string_view& rest, bool settle) {
  while (!rest.empty()) {
    if (skip_ == Skip::SequenceRest) {
      const uint8_t b = At(rest, 0);
      if (IsFinal(b) || IsCancel(b)) {
        rest.remove_prefix(1);
        skip_ = Skip::Nothing;
        return true;
      }
      const Inner inner = InnerAt(rest);
      if (inner.kind == Inner::Kind::Break) {
        skip_ = Skip::Nothing;
        return true;
      }
      if (inner.kind == Inner::Kind::Cut) break;
      rest.remove_prefix(inner.length);
      continue;
    }
    const StringByte s = StringByteAt(rest);
    if (s.kind == StringByte::Kind::Cut) break;  // perhaps the start of ST
    if (s.kind == StringByte::Kind::Body) {
      rest.remove_prefix(s.length);
      continue;
    }
    if (s.kind == StringByte::Kind::End) rest.remove_prefix(s.length);
    skip_ = Skip::Nothing;
    return true;
  }
  if (settle) {
    // The sequence broke off; what follows later is read afresh. An Escape
    // that stood where its terminator would be belongs to it.
    rest.remove_prefix(rest.size());
    skip_ = Skip::Nothing;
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
    if (skip_ != Skip::Nothing) {
      if (!SkipRest(rest, settle)) break;
      continue;
    }
    if (rest.empty()) break;
    const Step step = DecodeStep(rest, settle);
    if (step.decoded.kind == Decoded::Kind::NeedMore) break;
    if (step.decoded.kind == Decoded::Kind::Key) keys_.push_back(step.decoded.key);
    if (step.decoded.kind == Decoded::Kind::Reply) replies_.push_back(step.decoded.reply);
    rest.remove_prefix(step.decoded.consumed);
    switch (step.after) {
      case After::Nothing: break;
      case After::PasteStart:
        in_paste_ = true;
        paste_end_ = step.paste_end;
        break;
      case After::SequenceRest: skip_ = Skip::SequenceRest; break;
      case After::StringRest: skip_ = Skip::StringRest; break;
    }
  }
  buffer_.erase(0, buffer_.size() - rest.size());
}

}  // namespace console
