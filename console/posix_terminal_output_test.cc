// The real terminal on a pseudo-terminal, written to: a slow reader gets
// every frame whole, and a window too small shows the sizes until it is
// large enough.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include "testing/probe_expectations.h"
#include "testing/probe_on_pty.h"

namespace console {
namespace {

using test_support::Describe;
using test_support::Exited;
using test_support::kProbePatience;
using test_support::kProbeReady;
using test_support::ProbeOnPty;

// A terminal that reads slowly gets every frame whole: the same bytes as
// one that reads at once.
TEST(PosixTerminal, SlowReaderGetsEveryFrame) {
  ProbeOnPty::Options options;
  options.arguments = {"--frames", "60"};
  // Bytes may still be on their way through the pseudo-terminal when the
  // probe has ended: read on to the line end that closes the restore.
  const auto read_to_the_end = [](ProbeOnPty& probe) {
    const auto restore = probe.WaitForOutput("\x1b[25;1H");
    ASSERT_TRUE(restore);
    EXPECT_TRUE(probe.WaitForOutput("\n", *restore));
  };
  ProbeOnPty fast(options);
  auto status = fast.WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(Describe(*status), Exited(0));
  read_to_the_end(fast);

  ProbeOnPty slow(options);
  const auto give_up = std::chrono::steady_clock::now() + kProbePatience;
  int status_slow = 0;
  // The pace of a slow terminal, 512 bytes every 2 ms, is what is tested:
  // no wait for an event would stand for it.
  while (waitpid(slow.pid(), &status_slow, WNOHANG) == 0) {
    ASSERT_LT(std::chrono::steady_clock::now(), give_up);
    slow.ReadSome(512);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(Describe(status_slow), Exited(0));
  read_to_the_end(slow);
  ASSERT_GT(fast.output().size(), 60u * 2000) << "every frame rewrites every cell";
  EXPECT_TRUE(fast.output() == slow.output())
      << "fast " << fast.output().size() << " bytes, slow " << slow.output().size();
}

TEST(PosixTerminal, SmallWindowShowsTheSizesUntilItIsLargeEnough) {
  ProbeOnPty probe({});
  auto at = probe.WaitForOutput(kProbeReady);
  ASSERT_TRUE(at);
  probe.Resize(70, 20);
  at = probe.WaitForOutput("Fenster zu klein: 80 x 25 noetig, jetzt 70 x 20.", *at);
  ASSERT_TRUE(at) << probe.output();
  // Keys are still read while the notice stands; the screen stays away.
  probe.Send("x");
  probe.Resize(79, 30);
  at = probe.WaitForOutput("jetzt 79 x 30.", *at);
  ASSERT_TRUE(at);
  EXPECT_EQ(probe.output().find(kProbeReady, *at), std::string::npos);

  probe.Resize(80, 25);
  at = probe.WaitForOutput(kProbeReady, *at);
  ASSERT_TRUE(at) << "repainted once large enough";
  // The key typed under the notice is counted in the repaint, or, when the
  // probe reads it only after the repaint, in the one-cell update that follows.
  const size_t repaint = *at - kProbeReady.size();
  ASSERT_TRUE(probe.WaitForOutput("\n<", repaint)) << "the repaint reaches the last row";
  EXPECT_TRUE(probe.output().find("keys: 1", repaint) != std::string::npos ||
              probe.WaitForOutput("\x1b[2;7H\x1b[1;93m1", repaint))
      << probe.output().substr(repaint);
  probe.Resize(120, 40);
  EXPECT_TRUE(probe.WaitForOutput(kProbeReady, *at)) << "repainted after growing";

  probe.Send("\x1b");
  const auto status = probe.WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(Describe(*status), Exited(0));
}

}  // namespace
}  // namespace console
