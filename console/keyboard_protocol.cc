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

std::string KeyboardProtocol::Answer(const Reply& reply) {
  // Attributes settle one question in whatever state they arrive; the guard keeps surplus ones
  // from taking the count below zero.
  if (reply.kind == Reply::Kind::DeviceAttributes && answers_owed_ > 0) --answers_owed_;
  switch (state_) {
    case State::Asked:
      if (reply.kind == Reply::Kind::KeyboardFlags) {
        state_ = State::Pushed;
        // The push carries its own sentinel: if the first is still unanswered, two are now owed.
        ++answers_owed_;
        return std::string(kPushAndAsk);
      }
      if (reply.kind == Reply::Kind::DeviceAttributes) state_ = State::Absent;
      return {};
    case State::Pushed:
      // Tests one bit: 5 confirms the push, 4 does not.
      if (reply.kind == Reply::Kind::KeyboardFlags && (reply.value & kDisambiguateFlag) != 0) {
        state_ = State::On;
      }
      return {};
    case State::On:
    case State::Absent:
      return {};
  }
  return {};
}

}  // namespace console
