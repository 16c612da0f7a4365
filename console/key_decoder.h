// Decoding terminal input bytes into keys (key.h).
//
// Printable and control keys are their characters in code page 437 (Enter
// 13 whether the terminal sends CR or LF, Tab 9, Backspace 8 whichever of
// BS and DEL it sends, Ctrl+A 1, Ctrl+@ 0); Esc, F1-F12 and the cursor and
// editing block are named keys, with the modifiers their sequences carry;
// Shift+Tab is Tab with Shift. Alt with a key is that key with Alt. What a
// terminal numbers on its own (F13 and up, the keypad and media keys of the
// keyboard protocol, rxvt's shifted function keys) and a character that
// code page 437 has no glyph for, or only among the controls (☺ at 1, which
// typed is no Ctrl+A), are the key Other.
//
// What is no key press gives no key: focus and mouse reports, other
// CSI/SS3/OSC sequences, key releases, a modifier or lock key pressed
// alone, bracketed paste and what it carries, invalid bytes.
//
// Escape followed by Escape is one Esc key, the second Escape starting
// afresh (two quick presses of Esc, or Alt+Esc, both mean Esc); ESC ESC [ A
// is Alt+Up. A terminal puts Alt in front of keys only, so an Escape in
// front of what is no key (a reply, a paste) is the Esc key typed just
// before it. An Escape with one of [ O P X ] ^ _ and nothing after it, once
// no more bytes come, is Alt with that key. An Escape with a C1 control
// after it at once is never the Esc key: Alt with the key the control's
// sequence gives, or no key (a reply or a paste it starts still counts).
//
// The bytes of a sequence never give keys, however malformed: a control
// inside a CSI sequence, text after its parameters, the byte after the
// Linux console's ESC [ [ all belong to it, up to its final byte. The 8-bit
// C1 controls, raw (0x80-0x9F) or UTF-8 encoded (C2 80-C2 9F), start the
// same sequences as their 7-bit forms (0x9B as ESC [, 0x8F as ESC O, 0x90
// as ESC P, 0x9D as ESC ], ...). A bracketed paste starts only at CSI 200 ~
// with exactly that parameter.
//
// A key as the progressive keyboard protocol reports it (CSI code ; mods u,
// or xterm's CSI 27 ; mods ; code ~) gives what the same key gives without
// the protocol: Esc with any modifier is Esc; Ctrl with a letter, a space
// or one of @ [ \ ] ^ _ is the control character the terminal would send
// (Ctrl+A 1, Ctrl+[ Esc); Shift with a letter is the capital; Ctrl or Shift
// with any other key is that key (Ctrl+Enter is Enter), Shift+Tab aside;
// Alt, Super, Hyper or Meta with a key is that key with Alt. Ctrl-C and
// the like arrive as their control characters; the console hands them to
// the terminal, which raises their signals as its line discipline would. Replies to the terminal queries
// (the keyboard protocol's flags, the primary device attributes) give no
// key; they come out apart, as Reply.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/key.h"
#include "console/reply.h"

namespace console {

// The outcome of decoding the front of a byte buffer.
struct Decoded {
  enum class Kind {
    Key,       // `key` was read from the first `consumed` bytes
    None,      // the first `consumed` bytes were read and give no key
    Reply,     // the first `consumed` bytes were `reply`
    NeedMore,  // the buffer holds only the start of a sequence
  };
  Kind kind = Kind::NeedMore;
  size_t consumed = 0;
  Key key{};
  Reply reply{};
  bool operator==(const Decoded&) const = default;
};

// Limits past which a sequence without its end is given up: the parameter
// and intermediate bytes of a CSI or SS3 sequence, and the body of an OSC,
// DCS, SOS, PM or APC string.
inline constexpr size_t kMaxSequenceParameters = 32;
inline constexpr size_t kMaxStringBytes = 4096;

// Decodes one keystroke from the front of `bytes`. With `settle` set, no more
// bytes are coming soon, so a lone Escape is a key and a cut sequence is
// dropped instead of answering NeedMore. Outside of paste state: the paste
// start marker reads as None. A sequence that runs past its limit is cut
// there (None); its rest is left in `bytes` (KeyDecoder skips it).
// The answer for a prefix of `bytes` is the same unless it is NeedMore.
// REQUIRES: !bytes.empty().
Decoded DecodeKey(std::string_view bytes, bool settle);

// A stream of bytes turned into keys, carrying a cut sequence over to the
// next bytes and discarding everything between the bracketed-paste markers.
// Bytes are decoded as they are fed, so at most one unfinished sequence
// (kMaxPending bytes) waits in the buffer.
class KeyDecoder {
 public:
  static constexpr size_t kMaxPending = kMaxStringBytes + 8;

  void Feed(std::string_view bytes);
  // The next key, if a whole one is in the buffer.
  std::optional<Key> Next();
  // The next reply of the terminal, in the order they came.
  std::optional<Reply> NextReply();
  // True when the buffer holds the start of a sequence that needs more bytes
  // (a lone Escape among them): wait briefly, then Settle.
  bool NeedsMore() const;
  // No more bytes came: a lone Escape becomes a key, a cut sequence is dropped.
  // A paste goes on until its end marker or EndPaste.
  void Settle();
  // No bytes came for a long time inside a paste: its end marker is taken as
  // lost, so that the keys typed after it count again.
  void EndPaste();

  // Inside a bracketed paste, whose bytes give no keys.
  bool InPaste() const { return in_paste_; }
  // Bytes waiting for the rest of their sequence.
  size_t Pending() const { return buffer_.size(); }

 private:
  // What of an overlong sequence is still to come and be skipped.
  enum class Skip {
    Nothing,
    SequenceRest,  // the parameters and final byte of a CSI/SS3 sequence
    StringRest,    // the body and terminator of a control string
  };

  void Decode(bool settle);
  // Drops what belongs to the current paste or overlong sequence from the
  // front of `rest`; false when all of `rest` belongs to it.
  bool SkipPaste(std::string_view& rest);
  bool SkipRest(std::string_view& rest, bool settle);

  std::string buffer_;
  std::deque<Key> keys_;
  std::deque<Reply> replies_;
  bool in_paste_ = false;
  // The end marker of the current paste, in the form its start had.
  std::string_view paste_end_;
  Skip skip_ = Skip::Nothing;
};

}  // namespace console
