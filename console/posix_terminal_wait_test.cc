// The real terminal on a pseudo-terminal, waiting: a wait for a moment of a
// shifted clock ends at that moment, one for the minute ends when the clock
// is set back, and one with a timeout runs its full time through a resize.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "testing/probe_expectations.h"
#include "testing/probe_on_pty.h"

namespace console {
namespace {

using test_support::Describe;
using test_support::Exited;
using test_support::kProbeReady;
using test_support::ProbeOnPty;
using test_support::TempFile;

// libfaketime as CMake found it ("...-NOTFOUND" where it did not).
constexpr std::string_view kFaketime = TAKTUHR_FAKETIME;
// What a test of the shifted clock adds to a probe that never ends.
constexpr std::string_view kFakeClockHint =
    " with libfaketime preloaded: a probe that hangs at start means the fake clock cannot "
    "work with this build (a sanitizer runtime that reads the clock while libfaketime sets "
    "itself up)";

struct LoggedWait {
  std::string moment;
  double began = 0, ended = 0;  // local wall time in seconds
};

std::vector<LoggedWait> ReadWaitLog(const std::string& path) {
  std::vector<LoggedWait> waits;
  std::ifstream log(path);
  LoggedWait wait;
  while (log >> wait.moment >> wait.began >> wait.ended) waits.push_back(wait);
  return waits;
}

// The clock the program sees may be shifted (libfaketime, as in the
// end-to-end runs): a wait for the next second or minute must still end only
// once that moment of the shifted clock has come, and must end at all.
TEST(PosixTerminal, WaitsEndAtTheMomentOfAShiftedClock) {
  if (kFaketime.empty() || kFaketime.ends_with("-NOTFOUND")) {
    GTEST_SKIP() << "needs the Debian package faketime";
  }
  ASSERT_EQ(access(std::string(kFaketime).c_str(), R_OK), 0) << kFaketime;
  const TempFile log_file("waits.log");
  const std::string& log = log_file.path;
  ProbeOnPty::Options options;
  options.environment["LD_PRELOAD"] = std::string(kFaketime);
  options.environment["FAKETIME_DONT_FAKE_MONOTONIC"] = "1";
  options.environment["TZ"] = "Europe/Berlin";
  // An offset of a fraction of a second, and a start just before a minute.
  const struct {
    const char* faketime;
    std::vector<std::string> moments;
  } cases[] = {{"-123456.5", {"second", "second", "second"}},
               {"@2024-03-08 08:59:57", {"second", "minute"}}};
  for (const auto& [faketime, moments] : cases) {
    SCOPED_TRACE(faketime);
    options.environment["FAKETIME"] = faketime;
    options.arguments = {"--waits", log};
    options.arguments.insert(options.arguments.end(), moments.begin(), moments.end());
    ProbeOnPty probe(options);
    const auto status = probe.WaitForExit();
    ASSERT_TRUE(status) << "the waits did not end" << kFakeClockHint;
    EXPECT_EQ(Describe(*status), Exited(0));
    const std::vector<LoggedWait> waits = ReadWaitLog(log);
    ASSERT_EQ(waits.size(), moments.size());
    for (const LoggedWait& wait : waits) {
      SCOPED_TRACE(wait.moment + " from " + std::to_string(wait.began));
      const int unit = wait.moment == "minute" ? 60 : 1;
      EXPECT_GT(static_cast<long>(wait.ended) / unit, static_cast<long>(wait.began) / unit)
          << "ended at " << wait.ended << ", before the moment";
    }
  }
}

// A clock set back an hour during a wait for the next minute: the wait
// notices it at its next wake-up, by the timer where the system has one and
// else by the system clock that moved apart from the monotonic one, and
// ends instead of sleeping on towards a minute an hour away.
TEST(PosixTerminal, AWaitForTheMinuteEndsWhenTheClockIsSetBack) {
  if (kFaketime.empty() || kFaketime.ends_with("-NOTFOUND")) {
    GTEST_SKIP() << "needs the Debian package faketime";
  }
  const TempFile log_file("set_back.log");
  const TempFile stamp("set_back.stamp");
  const auto set_clock = [&stamp](const char* moment) {
    std::ofstream(stamp.path) << moment << '\n';
  };
  set_clock("@2024-03-08 08:59:57");
  ProbeOnPty::Options options;
  options.environment["LD_PRELOAD"] = std::string(kFaketime);
  options.environment["FAKETIME_TIMESTAMP_FILE"] = stamp.path;
  options.environment["FAKETIME_NO_CACHE"] = "1";
  options.environment["FAKETIME_DONT_FAKE_MONOTONIC"] = "1";
  options.environment["TZ"] = "UTC0";
  options.arguments = {"--waits", log_file.path, "minute"};
  ProbeOnPty probe(options);
  ASSERT_TRUE(probe.WaitForOutput(kProbeReady)) << "the probe did not start" << kFakeClockHint;
  // The clock goes back once the wait has begun: the probe asleep in it.
  ASSERT_TRUE(probe.WaitUntilAsleep(true)) << "the wait never began";
  set_clock("@2024-03-08 07:59:57");

  const auto status = probe.WaitForExit(true, std::chrono::milliseconds(8000));
  ASSERT_TRUE(status) << "the wait slept on past the clock set back";
  EXPECT_EQ(Describe(*status), Exited(0));
  const std::vector<LoggedWait> waits = ReadWaitLog(log_file.path);
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_LT(waits[0].ended, waits[0].began - 3000) << "the clock was not set back";
}

// A wait with a timeout is how the console hears silence (a lone Escape is
// the Esc key, a paste without its end marker is over): a resize meanwhile is
// dealt with, and the wait still runs its full time.
TEST(PosixTerminal, WaitWithATimeoutRunsItsFullTimeThroughAResize) {
  const TempFile log_file("timeout.log");
  ProbeOnPty::Options options;
  options.arguments = {"--waits", log_file.path, "timeout"};
  ProbeOnPty probe(options);
  const auto ready = probe.WaitForOutput(kProbeReady);
  ASSERT_TRUE(ready);
  // The first resize may come before the wait has begun; once it has been
  // repainted, the probe is inside the wait for the second.
  probe.Resize(100, 30);
  EXPECT_TRUE(probe.WaitForOutput(kProbeReady, *ready)) << "repainted";
  probe.Resize(90, 28);
  const auto status = probe.WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(Describe(*status), Exited(0));
  const std::vector<LoggedWait> waits = ReadWaitLog(log_file.path);
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_GE(waits[0].ended - waits[0].began, 1.5) << "the wait of 2 s ended early";
}

}  // namespace
}  // namespace console
