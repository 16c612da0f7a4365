// The keyboard protocol's negotiation.
#include "console/keyboard_protocol.h"

namespace console {
namespace {

constexpr int kDisambiguateFlag = 1;

}  // namespace

std::string_view KeyboardProtocol::Ask() {
  ++answers_owed_;
  return kQuery;
}

std::string KeyboardProtocol::Take(const Reply& reply) {
  if (reply.kind == Reply::Kind::kDeviceAttributes && answers_owed_ > 0) --answers_owed_;
  switch (state_) {
    case State::kAsked:
      if (reply.kind == Reply::Kind::kKeyboardFlags) {
        state_ = State::kPushed;
        ++answers_owed_;
        return std::string(kPushAndAsk);
      }
      if (reply.kind == Reply::Kind::kDeviceAttributes) state_ = State::kAbsent;
      return {};
    case State::kPushed:
      if (reply.kind == Reply::Kind::kKeyboardFlags && (reply.value & kDisambiguateFlag) != 0) {
        state_ = State::kOn;
      }
      return {};
    case State::kOn:
    case State::kAbsent:
      return {};
  }
  return {};
}

}  // namespace console
