// What the terminal says of itself among the keys: its answers to the
// questions the program asks it (keyboard_protocol.h). The key decoder finds
// them in the input; the terminal acts on them.
#pragma once

namespace console {

struct Reply {
  enum class Kind {
    KeyboardFlags,     // CSI ? flags u: the keyboard protocol is there
    DeviceAttributes,  // CSI ? ... c: the answer every terminal gives
  };
  Kind kind = Kind::DeviceAttributes;
  int value = 0;  // the flags
  bool operator==(const Reply&) const = default;
};

}  // namespace console
