// The keyboard protocol's part of the key decoder: what a whole CSI
// sequence means when the progressive keyboard protocol or the program's
// queries define it. A key report (CSI code ; mods u, or xterm's
// CSI 27 ; mods ; code ~) gives the key the same keystroke gives without
// the protocol; the replies to the queries (CSI ? flags u, CSI ? ... c) are
// replies. The terminal's own sequences around them, and cutting the bytes
// into sequences at all, are key_decoder.cc's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/key_decoder.h"

namespace console::key_decoder_internal {

// A key report of `consumed` bytes whose parameters (between the
// introducer and the final u) are `parameters`:
// "code[:alternates];mods[:event]".
Decoded DecodeKeyReport(size_t consumed, std::string_view parameters);

// xterm's report of a modified key (modifyOtherKeys, CSI 27 ; mods ; code ~)
// of `consumed` bytes.
Decoded DecodeModifiedKey(size_t consumed, int code, int mods);

// A sequence of `consumed` bytes with private parameters (`parameters`
// starts with ?) and `final`: a reply to one of the queries, or no key.
Decoded DecodeQueryReply(size_t consumed, std::string_view parameters, uint8_t final);

}  // namespace console::key_decoder_internal
