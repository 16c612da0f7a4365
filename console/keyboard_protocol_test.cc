// Tests of the keyboard protocol's negotiation: which replies, in which
// order, push the flag, switch Esc to its report, or leave the timer, and
// how many answers the terminal still owes.
#include "console/keyboard_protocol.h"

#include <gtest/gtest.h>

#include "console/key_decoder.h"

#include <string>
#include <vector>

namespace console {
namespace {

constexpr Reply Flags(int flags) { return Reply{Reply::Kind::KeyboardFlags, flags}; }
constexpr Reply Attributes() { return Reply{Reply::Kind::DeviceAttributes, 0}; }

struct Negotiation {
  const char* name;
  std::vector<Reply> replies;
  int pushes;  // how often the push went out
  bool pushed, escape_reported;
  int owed;  // device attributes still to come
};

TEST(KeyboardProtocolTest, FollowsTheReplies) {
  const std::vector<Negotiation> cases = {
      {"no answer yet", {}, 0, false, false, 1},
      {"no protocol", {Attributes()}, 0, false, false, 0},
      {"late flags after the attributes", {Attributes(), Flags(0), Flags(1)}, 0, false, false, 0},
      {"protocol, push not yet confirmed", {Flags(0), Attributes()}, 1, true, false, 1},
      {"protocol, push confirmed", {Flags(0), Attributes(), Flags(1)}, 1, true, true, 1},
      {"confirmed and answered", {Flags(0), Attributes(), Flags(1), Attributes()}, 1, true, true,
       0},
      {"confirmed before the attributes", {Flags(0), Flags(1), Attributes()}, 1, true, true, 1},
      // Another program's flags already on: the push is still the
      // program's own, so that its pop leaves theirs.
      {"flags already set", {Flags(5), Attributes(), Flags(1)}, 1, true, true, 1},
      {"flag refused", {Flags(0), Attributes(), Flags(0), Attributes()}, 1, true, false, 0},
      {"confirmation with other flags only", {Flags(0), Flags(4)}, 1, true, false, 2},
      {"more answers than questions", {Attributes(), Attributes()}, 0, false, false, 0},
  };
  for (const Negotiation& c : cases) {
    SCOPED_TRACE(c.name);
    KeyboardProtocol protocol;
    EXPECT_EQ(protocol.Ask(), KeyboardProtocol::kQuery);
    int pushes = 0;
    for (const Reply& reply : c.replies) {
      const std::string answer = protocol.Answer(reply);
      if (answer.empty()) continue;
      EXPECT_EQ(answer, KeyboardProtocol::kPushAndAsk);
      ++pushes;
    }
    EXPECT_EQ(pushes, c.pushes);
    EXPECT_EQ(protocol.pushed(), c.pushed);
    EXPECT_EQ(protocol.escape_reported(), c.escape_reported);
    EXPECT_EQ(protocol.answers_owed(), c.owed);
  }
}

// The replies as the decoder finds them in the terminal's bytes.
TEST(KeyboardProtocolTest, RepliesDecodedFromTheTerminalsBytes) {
  KeyDecoder decoder;
  KeyboardProtocol protocol;
  std::string sent;
  for (const std::string_view bytes : {"\x1b[?0u", "\x1b[?62;22c", "w", "\x1b[?1u"}) {
    decoder.Feed(bytes);
    while (const std::optional<Reply> reply = decoder.NextReply()) sent += protocol.Answer(*reply);
  }
  EXPECT_EQ(sent, KeyboardProtocol::kPushAndAsk);
  EXPECT_TRUE(protocol.escape_reported());
  EXPECT_EQ(decoder.Next(), CharacterKey('w'));
  EXPECT_EQ(decoder.Next(), std::nullopt);
}

}  // namespace
}  // namespace console
