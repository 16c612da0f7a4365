// The keyboard protocol's negotiation.
#include "console/keyboard_protocol.h"

namespace console {
namespace {

constexpr int kDisambiguateFlag = 1;

}  // namespace

std::string KeyboardProtocol::Take(const Reply& reply) {
  switch (state_) {
    case State::kAsked:
      if (reply.kind == Reply::Kind::kKeyboardFlags) {
        state_ = State::kPushed;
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
