// Decoding terminal input bytes into PC keystrokes.
//
// A keystroke is a character code and a scan code as a PC keyboard gives
// them: printable and control keys as their codes (Enter 13, Tab 9,
// Backspace 8), Esc 27, the cursor and editing block as character 224,
// F1-F12 as character 0 with scan codes 59-68, 133, 134. Everything else a
// terminal sends (Alt+key, other CSI/SS3/OSC sequences, bracketed paste and
// what it carries, invalid bytes) is consumed and gives no key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace console {

struct Key {
  uint8_t character = 0;
  uint8_t scan = 0;
  bool operator==(const Key&) const = default;
};

// The outcome of decoding the front of a byte buffer.
struct Decoded {
  enum Kind {
    kKey,       // `key` was read from the first `consumed` bytes
    kNone,      // the first `consumed` bytes were read and give no key
    kNeedMore,  // the buffer holds only the start of a sequence
  };
  Kind kind = kNeedMore;
  size_t consumed = 0;
  Key key{};
  bool operator==(const Decoded&) const = default;
};

// Decodes one keystroke from the front of `bytes`. With `settle` set, no more
// bytes are coming soon, so a lone Escape is a key and a cut sequence is
// dropped instead of answering kNeedMore. Outside of paste state.
// REQUIRES: !bytes.empty().
Decoded DecodeKey(std::string_view bytes, bool settle);

// A stream of bytes turned into keys, carrying a cut sequence over to the
// next bytes and discarding everything between the bracketed-paste markers.
class KeyDecoder {
 public:
  void Feed(std::string_view bytes);
  // The next key, if a whole one is in the buffer.
  std::optional<Key> Next();
  // True when the buffer holds the start of a sequence that needs more bytes
  // (a lone Escape among them): wait briefly, then Settle.
  bool NeedsMore() const;
  // No more bytes came: a lone Escape becomes a key, a cut sequence is dropped.
  void Settle();

 private:
  std::string buffer_;
  bool in_paste_ = false;
  bool settled_ = false;
};

}  // namespace console
