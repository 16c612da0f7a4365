// The real terminal on a pseudo-terminal, read as keys: the keyboard
// protocol asked, pushed and popped on every way out, the answers it is owed
// read before the end, modified keys alike in both decodings, and a lone
// Escape held for the rest of a sequence as long as ESCDELAY says.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "testing/probe_expectations.h"
#include "testing/probe_on_pty.h"
#include "console/keyboard_protocol.h"

namespace console {
namespace {

using test_support::AnswerProtocolQuery;
using test_support::Count;
using test_support::Describe;
using test_support::ExpectRestored;
using test_support::Exited;
using test_support::Killed;
using test_support::kProbeReady;
using test_support::kProtocolAnswer;
using test_support::kProtocolPop;
using test_support::kProtocolPush;
using test_support::kProtocolQuery;
using test_support::ProbeOnPty;
using test_support::ReadKeyLog;
using test_support::SameMode;
using test_support::TempFile;
using test_support::WaitForKeys;
using test_support::WayOut;

// The keyboard protocol: the query with the first output, the push where
// the terminal answers, and the pop on every way out. The replies' own
// bytes must not act as keys: the c of the attributes would crash the probe.
class KeyboardProtocolWaysOut : public testing::TestWithParam<WayOut> {};

TEST_P(KeyboardProtocolWaysOut, PopTheFlag) {
  const WayOut& way = GetParam();
  ProbeOnPty probe({});
  const auto query = probe.WaitForOutput(kProtocolQuery);
  ASSERT_TRUE(query) << probe.output();
  probe.Send(kProtocolAnswer);
  const auto pushed = probe.WaitForOutput(std::string(kProtocolPush) + "\x1b[?u", *query);
  ASSERT_TRUE(pushed) << probe.output().substr(*query);
  probe.Send("\x1b[?1u");

  if (way.how == WayOut::kSignal) {
    kill(probe.pid(), way.signal);
  } else {
    probe.Send(way.keys);
  }
  const auto status = probe.WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(Describe(*status), way.outcome);
  EXPECT_TRUE(SameMode(probe.ModeNow(), probe.mode_before()));
  const std::string after = probe.output().substr(*pushed);
  EXPECT_EQ(Count(after, kProtocolPop), 1u) << testing::PrintToString(after);
  ExpectRestored(probe.output(), *pushed);
}

INSTANTIATE_TEST_SUITE_P(
    All, KeyboardProtocolWaysOut,
    testing::Values(WayOut{"EscReport", WayOut::kKeys, "\x1b[27u", 0, Exited(0)},
                    WayOut{"PlainEscape", WayOut::kKeys, "\x1b", 0, Exited(0)},
                    WayOut{"CtrlCReport", WayOut::kKeys, "\x1b[99;5u", 0, Killed(SIGINT)},
                    WayOut{"CtrlBackslashReport", WayOut::kKeys, "\x1b[92;5u", 0, Killed(SIGQUIT)},
                    WayOut{"Sigterm", WayOut::kSignal, "", SIGTERM, Killed(SIGTERM)},
                    WayOut{"Crash", WayOut::kKeys, "c", 0, Killed(SIGSEGV)}),
    [](const testing::TestParamInfo<WayOut>& param) { return param.param.name; });

// A terminal without the protocol: start-up does not wait for an answer
// that never comes, nothing is pushed or popped, a reply that comes late
// changes nothing, and Esc still ends the program by the timer.
TEST(PosixTerminal, KeyboardProtocolNotAnswered) {
  for (const std::string_view answer : {std::string_view(), std::string_view("\x1b[?62;22c")}) {
    SCOPED_TRACE(testing::PrintToString(std::string(answer)));
    ProbeOnPty probe({});
    const auto query = probe.WaitForOutput(kProtocolQuery);
    ASSERT_TRUE(query);
    // Nothing sent yet: the screen comes all the same.
    ASSERT_TRUE(probe.WaitForOutput(kProbeReady, *query));
    if (!answer.empty()) {
      probe.Send(answer);
      probe.Send("\x1b[?1u");  // late: the attributes came first
    }
    probe.Send("\x1b");
    const auto status = probe.WaitForExit();
    ASSERT_TRUE(status);
    EXPECT_EQ(Describe(*status), Exited(0));
    EXPECT_EQ(Count(probe.output(), kProtocolPush), 0u);
    EXPECT_EQ(Count(probe.output(), kProtocolPop), 0u);
    EXPECT_TRUE(SameMode(probe.ModeNow(), probe.mode_before()));
  }
}

struct OwedWayOut {
  const char* name;
  enum { kKey, kSignal } how;
  std::string_view key;
  int signal;
  bool answer_late;  // the answer comes after the way out began
  std::string outcome;
};

void PrintTo(const OwedWayOut& way, std::ostream* out) { *out << way.name; }

class OwedAnswers : public testing::TestWithParam<OwedWayOut> {};

// Ended during its pause (the title banner's), before it has read a byte,
// the program still reads the answers to its questions, even one that comes
// late: none is left in the terminal for the shell to take as typed text.
TEST_P(OwedAnswers, NeverReachTheShell) {
  const OwedWayOut& way = GetParam();
  ProbeOnPty::Options options;
  options.arguments = {"--pause", "5000"};
  ProbeOnPty probe(options);
  const auto ready = probe.WaitForOutput(kProbeReady);
  ASSERT_TRUE(ready);
  if (!way.answer_late) probe.Send(kProtocolAnswer);
  if (way.how == OwedWayOut::kKey) {
    probe.Send(way.key);
  } else {
    kill(probe.pid(), way.signal);
  }
  if (way.answer_late) {
    // Once the way out has begun, which blocks every signal first.
    ASSERT_TRUE(probe.WaitUntilBlocking(SIGTERM)) << "the way out never began";
    probe.Send(kProtocolAnswer);
  }
  const auto status = probe.WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(Describe(*status), way.outcome);
  EXPECT_EQ(probe.PendingInput(), 0) << "left in the terminal's input";
  EXPECT_TRUE(SameMode(probe.ModeNow(), probe.mode_before()));
  ExpectRestored(probe.output(), *ready);
  EXPECT_EQ(Count(probe.output(), kProtocolPush), 0u) << "pushed on the way out";
}

INSTANTIATE_TEST_SUITE_P(
    All, OwedAnswers,
    testing::Values(
        OwedWayOut{"CtrlC", OwedWayOut::kKey, "\x03", 0, false, Killed(SIGINT)},
        OwedWayOut{"CtrlCAnswerLate", OwedWayOut::kKey, "\x03", 0, true, Killed(SIGINT)},
        OwedWayOut{"CtrlBackslash", OwedWayOut::kKey, "\x1c", 0, false, Killed(SIGQUIT)},
        OwedWayOut{"Sigterm", OwedWayOut::kSignal, "", SIGTERM, false, Killed(SIGTERM)},
        OwedWayOut{"SigtermAnswerLate", OwedWayOut::kSignal, "", SIGTERM, true,
                   Killed(SIGTERM)},
        OwedWayOut{"Sighup", OwedWayOut::kSignal, "", SIGHUP, false, Killed(SIGHUP)}),
    [](const testing::TestParamInfo<OwedWayOut>& param) { return param.param.name; });

// kitty and foot answer both questions and a typed Esc in one read; the
// push's confirmation follows the Esc within milliseconds. The Esc was
// typed before the push and is the Esc key, however the confirmation comes
// close behind it: here within the second that ESCDELAY lets the Escape
// wait for the rest of a sequence.
TEST(PosixTerminal, AnEscTypedBeforeThePushEndsTheProgram) {
  ProbeOnPty::Options options;
  options.environment["ESCDELAY"] = "1000";
  options.arguments = {"--pause", "500"};
  ProbeOnPty probe(options);
  const auto query = probe.WaitForOutput(kProtocolQuery);
  ASSERT_TRUE(query);
  probe.Send(std::string(kProtocolAnswer) + "\x1b");
  const auto pushed = probe.WaitForOutput(KeyboardProtocol::kPushAndAsk, *query);
  ASSERT_TRUE(pushed);
  probe.Send("\x1b[?1u\x1b[?62;22c");
  const auto status = probe.WaitForExit();
  ASSERT_TRUE(status) << "the Esc was lost";
  EXPECT_EQ(Describe(*status), Exited(0));
  EXPECT_EQ(Count(probe.output().substr(*pushed), kProtocolPop), 1u);
  EXPECT_TRUE(SameMode(probe.ModeNow(), probe.mode_before()));
}

// Ctrl and Alt with a letter, and Ctrl+Enter, are keys whether the terminal
// sends them as bytes or reports them by the keyboard protocol, and the same
// keys either way.
TEST(PosixTerminal, ModifiedKeysAreKeysInBothDecodings) {
  struct Typed {
    std::string_view bytes;
    std::string key;
  };
  const struct {
    const char* name;
    bool protocol;
    std::vector<Typed> typed;
  } cases[] = {
      {"bytes", false,
       {{"\x01", "#1"}, {"\x1bx", "Alt+x"}, {"\r", "#13"}, {"\xc3\xb8", "Other"},
        {"\x17", "#23"}}},
      {"key reports", true,
       {{"\x1b[97;5u", "#1"}, {"\x1b[120;3u", "Alt+x"}, {"\x1b[13;5u", "#13"},
        {"\x1b[97;6u", "#1"}, {"\x1b[57376u", "Other"}, {"\x1b[120;2u", "X"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFile key_log("modified_keys.log");
    ProbeOnPty::Options options;
    options.arguments = {"--keys", key_log.path};
    ProbeOnPty probe(options);
    if (c.protocol) {
      const auto pushed = AnswerProtocolQuery(probe);
      ASSERT_TRUE(pushed);
      probe.Send("\x1b[?1u\x1b[?62;22c");
    } else {
      const auto query = probe.WaitForOutput(kProtocolQuery);
      ASSERT_TRUE(query);
      probe.Send("\x1b[?62;22c");
    }
    std::vector<std::string> expected;
    for (const Typed& typed : c.typed) {
      probe.Send(typed.bytes);
      expected.push_back(typed.key);
      EXPECT_EQ(WaitForKeys(key_log.path, expected.size()), expected)
          << testing::PrintToString(std::string(typed.bytes));
    }
    probe.Send(c.protocol ? "\x1b[27u" : "\x1b");
    const auto status = probe.WaitForExit();
    ASSERT_TRUE(status);
    EXPECT_EQ(Describe(*status), Exited(0));
  }
}

// Over a slow link an arrow key may come in two pieces far more than 40 ms
// apart; with ESCDELAY long enough it is still the arrow key, and a lone
// Escape is Esc only after that long. The second is five times the gap, room
// enough for a loaded machine.
TEST(PosixTerminal, EscDelayHoldsAnEscapeForTheRestOfItsSequence) {
  const TempFile key_log("escdelay_keys.log");
  ProbeOnPty::Options options;
  options.environment["ESCDELAY"] = "1000";
  options.arguments = {"--keys", key_log.path};
  ProbeOnPty probe(options);
  ASSERT_TRUE(probe.WaitForOutput(kProbeReady));
  probe.Send("\x1b");
  // The slow link's gap between the two pieces, which is what is tested.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  probe.Send("[A");
  EXPECT_EQ(WaitForKeys(key_log.path, 1), std::vector<std::string>{"Up"});
  const auto sent = std::chrono::steady_clock::now();
  probe.Send("\x1b");
  const auto status = probe.WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(Describe(*status), Exited(0));
  EXPECT_GE(std::chrono::steady_clock::now() - sent, std::chrono::milliseconds(1000));
  EXPECT_EQ(ReadKeyLog(key_log.path), (std::vector<std::string>{"Up", "Escape"}));
}

}  // namespace
}  // namespace console
