// The real terminal on a pseudo-terminal through signals: a stalled
// terminal does not hold off a signal that ends the program, and a stop
// (Ctrl-Z, as a byte or as a key report) gives the terminal back, reads the
// answers it is owed first, and comes back whole on SIGCONT, even one that
// comes while the repaint waits for a slow terminal.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal_restore.h"
#include "testing/probe_expectations.h"
#include "testing/probe_on_pty.h"

namespace console {
namespace {

using test_support::AnswerProtocolQuery;
using test_support::Count;
using test_support::Describe;
using test_support::Exited;
using test_support::Killed;
using test_support::kProbePatience;
using test_support::kProbeReady;
using test_support::kProtocolAnswer;
using test_support::kProtocolPop;
using test_support::kProtocolPush;
using test_support::ProbeOnPty;
using test_support::SameMode;
using test_support::TempFile;
using test_support::WaitForKeys;

// A terminal that stops reading (a frozen emulator, a blocked ssh session)
// holds the program in its write; a signal must still end it at once, with
// the mode given back.
class StalledReader : public testing::TestWithParam<int> {};

TEST_P(StalledReader, SignalEndsTheProgramWithinASecond) {
  const int signal = GetParam();
  ProbeOnPty::Options options;
  options.arguments = {"--flood"};
  ProbeOnPty probe(options);
  // Blocked on output: the unread bytes stay the same and the probe sleeps.
  ASSERT_TRUE(probe.WaitUntilAsleep(false)) << "the output never stalled";
  kill(probe.pid(), signal);
  const auto status = probe.WaitForExit(false, std::chrono::milliseconds(1000));
  ASSERT_TRUE(status) << "still running a second after " << strsignal(signal);
  EXPECT_EQ(Describe(*status), Killed(signal));
  EXPECT_TRUE(SameMode(probe.ModeNow(), probe.mode_before()));
}

INSTANTIATE_TEST_SUITE_P(All, StalledReader, testing::Values(SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& param) {
                           return param.param == SIGTERM ? "TERM" : "HUP";
                         });

TEST(PosixTerminal, CtrlZGivesTheTerminalBackAndComesBackWhole) {
  ProbeOnPty probe({});
  const auto ready = probe.WaitForOutput(kProbeReady);
  ASSERT_TRUE(ready);
  probe.Send("\x1a");
  // Restored, then (stopped, or, as here outside any job control, not
  // stopped) raw again and the screen repainted.
  const auto restored = probe.WaitForOutput("\x1b[?25h", *ready);
  ASSERT_TRUE(restored) << probe.output().substr(*ready);
  const auto raw_again = probe.WaitForOutput("\x1b[?2004h", *restored);
  ASSERT_TRUE(raw_again);
  EXPECT_TRUE(probe.WaitForOutput(kProbeReady, *raw_again)) << "screen repainted";
  EXPECT_FALSE(SameMode(probe.ModeNow(), probe.mode_before()));

  probe.Send("\x1b");
  const auto status = probe.WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(Describe(*status), Exited(0));
  EXPECT_TRUE(SameMode(probe.ModeNow(), probe.mode_before()));
}

// Ctrl-Z as a key report stops the program as the key does: the flag is
// popped before and pushed again after.
TEST(PosixTerminal, KeyboardProtocolIsPoppedAroundAStop) {
  ProbeOnPty probe({});
  const auto pushed = AnswerProtocolQuery(probe);
  ASSERT_TRUE(pushed);
  probe.Send("\x1b[?1u\x1b[122;5u");
  const auto popped = probe.WaitForOutput(kProtocolPop, *pushed);
  ASSERT_TRUE(popped);
  const auto restored = probe.WaitForOutput("\x1b[?25h", *popped);
  ASSERT_TRUE(restored) << "the terminal given back for the stop";
  const auto pushed_again = probe.WaitForOutput(kProtocolPush, *restored);
  ASSERT_TRUE(pushed_again);
  const auto repainted = probe.WaitForOutput(kProbeReady, *pushed_again);
  ASSERT_TRUE(repainted) << "screen repainted";
  // The SIGCONT that follows a stop: raw mode again, but no second push,
  // which one pop would not take back.
  kill(probe.pid(), SIGCONT);
  EXPECT_TRUE(probe.WaitForOutput(kProbeReady, *repainted)) << "repainted on SIGCONT";
  probe.Send("\x1b[27u");
  const auto status = probe.WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(Describe(*status), Exited(0));
  const std::string after = probe.output().substr(*pushed_again);
  EXPECT_EQ(Count(after, kProtocolPush), 0u);
  EXPECT_EQ(Count(after, kProtocolPop), 1u);
}

// What the terminal is sent to enter raw mode again after a stop, before
// the push and the repaint.
constexpr std::string_view kRawModeAgain = "\x1b[?25l\x1b[?7l\x1b[?2004h";

// A SIGCONT that comes while the repaint after a stop still waits for a
// slow terminal is acted on all the same: the program does not sit in its
// next wait with the signal taken from the pipe and left undone.
TEST(PosixTerminal, SignalDuringTheRepaintAfterAStopIsNotLost) {
  ProbeOnPty probe({});
  const auto pushed = AnswerProtocolQuery(probe);
  ASSERT_TRUE(pushed);
  probe.Send("\x1b[?1u");
  ASSERT_TRUE(probe.WaitForOutput("\x1b[?u", *pushed));
  ASSERT_TRUE(probe.WaitUntilAsleep(true)) << "the screen was never all written";
  const size_t before_fill = probe.output().size();
  // The terminal's queue filled up to the brim, as a slow link leaves it.
  const size_t filled = probe.FillOutputQueue();
  ASSERT_GT(filled, 0u);
  const uint64_t written = probe.BytesWritten();
  probe.Send("\x1b[122;5u");
  // Room for the restore and the push again, but not for the whole frame
  // (about 2 KiB): the repaint waits for the terminal when SIGCONT comes.
  const size_t room = 1024;
  const auto give_up = std::chrono::steady_clock::now() + kProbePatience;
  while (probe.output().size() < before_fill + room) {
    ASSERT_LT(std::chrono::steady_clock::now(), give_up);
    probe.ReadSome(before_fill + room - probe.output().size(), std::chrono::milliseconds(5));
  }
  // The pseudo-terminal makes room in its own time: the stop's pop and
  // restore are written, and the raw mode's switches and push after it, and
  // then the probe is blocked in the repaint.
  ASSERT_TRUE(probe.WaitUntilWritten(written + kProtocolPop.size() + kRestore.size() +
                                     kRawModeAgain.size() + kProtocolPush.size()))
      << "the stop and the raw mode after it were never written";
  ASSERT_TRUE(probe.WaitUntilAsleep(false)) << "the repaint never waited for the terminal";
  kill(probe.pid(), SIGCONT);
  const auto pushed_again = probe.WaitForOutput(kProtocolPush, before_fill);
  ASSERT_TRUE(pushed_again);
  const auto repainted = probe.WaitForOutput(kProbeReady, *pushed_again);
  ASSERT_TRUE(repainted);
  EXPECT_TRUE(probe.WaitForOutput(kProbeReady, *repainted)) << "repainted on SIGCONT";
  probe.Send("\x1b[27u");
  const auto status = probe.WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(Describe(*status), Exited(0));
}

// Ctrl-Z during the pause: the answers are read before the terminal is given
// back for the stop, so that the shell that takes over reads none of them;
// a key typed before the stop counts once the program runs again, and the
// flags read before it lead to the push after it.
TEST(PosixTerminal, AStopReadsTheOwedAnswersFirstAndKeepsTheKeys) {
  const TempFile key_log("stop_keys.log");
  ProbeOnPty::Options options;
  options.as_job = true;
  options.arguments = {"--pause", "1500", "--keys", key_log.path};
  ProbeOnPty probe(options);
  const auto ready = probe.WaitForOutput(kProbeReady);
  ASSERT_TRUE(ready) << probe.output();
  probe.Send("x" + std::string(kProtocolAnswer));
  probe.Send("\x1a");
  ASSERT_TRUE(probe.WaitForStop()) << "not stopped";
  EXPECT_EQ(probe.State(), 'T');
  EXPECT_EQ(probe.PendingInput(), 0) << "left in the terminal's input for the shell";
  EXPECT_TRUE(SameMode(probe.ModeNow(), probe.mode_before())) << "the mode given back";
  ASSERT_TRUE(probe.WaitForOutput("\x1b[?25h", *ready)) << "the terminal given back";
  EXPECT_EQ(Count(probe.output(), kProtocolPush), 0u) << "pushed before the stop";

  probe.Continue();
  const auto pushed = probe.WaitForOutput(kProtocolPush, *ready);
  ASSERT_TRUE(pushed) << "no push after the stop";
  EXPECT_EQ(WaitForKeys(key_log.path, 1), std::vector<std::string>{"x"});
  probe.Send("\x1b[?1u\x1b[?62;22c\x1b[27u");
  const auto status = probe.WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(Describe(*status), Exited(0));
  EXPECT_EQ(Count(probe.output().substr(*pushed), kProtocolPop), 1u);
  EXPECT_TRUE(SameMode(probe.ModeNow(), probe.mode_before()));
}

}  // namespace
}  // namespace console
