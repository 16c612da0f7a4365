// The real terminal on a pseudo-terminal, set up and given back: every way
// out of the probe, by a key, a signal, a crash or a terminal that goes
// away, leaves the terminal as it was; a program that cannot have a
// terminal says so and leaves it alone.
#include <signal.h>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "testing/probe_expectations.h"
#include "testing/probe_on_pty.h"
#include "console/signal_relay.h"

namespace console {
namespace {

using test_support::Describe;
using test_support::ExpectRestored;
using test_support::Exited;
using test_support::Killed;
using test_support::kProbePatience;
using test_support::kProbeReady;
using test_support::ProbeOnPty;
using test_support::SameMode;
using test_support::WayOut;

class WaysOut : public testing::TestWithParam<WayOut> {};

TEST_P(WaysOut, GiveTheTerminalBack) {
  const WayOut& way = GetParam();
  ProbeOnPty probe({});
  const auto ready = probe.WaitForOutput(kProbeReady);
  ASSERT_TRUE(ready) << probe.output();
  EXPECT_FALSE(SameMode(probe.ModeNow(), probe.mode_before())) << "raw mode while running";

  switch (way.how) {
    case WayOut::kKeys: probe.Send(way.keys); break;
    case WayOut::kSignal: kill(probe.pid(), way.signal); break;
    case WayOut::kCloseMaster: probe.CloseMaster(); break;
  }
  const auto status = probe.WaitForExit();
  ASSERT_TRUE(status) << "still running after " << kProbePatience.count() << " s";
  EXPECT_EQ(Describe(*status), way.outcome);
  if (way.how == WayOut::kCloseMaster) return;  // nothing left to look at

  EXPECT_TRUE(SameMode(probe.ModeNow(), probe.mode_before()));
  ExpectRestored(probe.output(), *ready);
}

// Every signal whose default action ends the process, from its number:
// each one ends the program by itself (128 + N for the shell), with the
// terminal given back.
// The ending signals sent one by one, each with its name for the test's;
// the Linux ones where the system has them.
constexpr struct {
  int signal;
  const char* name;
} kEndingSignals[] = {
    {SIGTERM, "TERM"}, {SIGHUP, "HUP"},   {SIGUSR1, "USR1"},   {SIGALRM, "ALRM"},
    {SIGPIPE, "PIPE"}, {SIGSYS, "SYS"},   {SIGTRAP, "TRAP"},   {SIGXCPU, "XCPU"},
    {SIGVTALRM, "VTALRM"}, {SIGABRT, "ABRT"},
#ifdef SIGIO
    {SIGIO, "IO"},
#endif
#ifdef SIGPWR
    {SIGPWR, "PWR"},
#endif
#ifdef SIGSTKFLT
    {SIGSTKFLT, "STKFLT"},
#endif
};

std::vector<WayOut> WaysOutBySignal() {
  std::vector<WayOut> ways = {
      {"Esc", WayOut::kKeys, "\x1b", 0, Exited(0)},
      {"CtrlC", WayOut::kKeys, "\x03", 0, Killed(SIGINT)},
      {"CtrlBackslash", WayOut::kKeys, "\x1c", 0, Killed(SIGQUIT)},
      {"Crash", WayOut::kKeys, "c", 0, Killed(SIGSEGV)},
      {"TerminalClosed", WayOut::kCloseMaster, "", 0, Killed(SIGHUP)},
  };
  for (const auto& [signal, name] : kEndingSignals) {
    ways.push_back({"Sig" + std::string(name), WayOut::kSignal, "", signal, Killed(signal)});
  }
  // Past the 31 signals every system has: Linux's real-time signals, where
  // sigaction takes the number.
  for (int signal = 32; signal <= console::HighestSignal(); ++signal) {
    struct sigaction action {};
    if (sigaction(signal, nullptr, &action) != 0) continue;
    ways.push_back({"Signal" + std::to_string(signal), WayOut::kSignal, "", signal, Killed(signal)});
  }
  return ways;
}

INSTANTIATE_TEST_SUITE_P(All, WaysOut, testing::ValuesIn(WaysOutBySignal()),
                         [](const testing::TestParamInfo<WayOut>& param) { return param.param.name; });

struct Refusal {
  const char* name;
  bool stdin_tty, stdout_tty;
  std::optional<std::string> term;
  std::string_view reason;  // a word of the German line
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class Refusals : public testing::TestWithParam<Refusal> {};

TEST_P(Refusals, SayWhyAndLeaveTheTerminalAlone) {
  const Refusal& refusal = GetParam();
  ProbeOnPty::Options options;
  options.stdin_tty = refusal.stdin_tty;
  options.stdout_tty = refusal.stdout_tty;
  options.environment["TERM"] = refusal.term;
  ProbeOnPty probe(options);
  const auto status = probe.WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(Describe(*status), Exited(1));

  const std::string errors = probe.ErrorOutput();
  EXPECT_TRUE(errors.starts_with("taktuhr: ")) << errors;
  EXPECT_NE(errors.find(refusal.reason), std::string::npos) << errors;
  EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
  EXPECT_EQ(probe.output(), "") << "nothing on the terminal";
  EXPECT_EQ(probe.StandardOutput(), "");
  EXPECT_TRUE(SameMode(probe.ModeNow(), probe.mode_before()));
}

INSTANTIATE_TEST_SUITE_P(
    All, Refusals,
    testing::Values(Refusal{"StdoutNotATerminal", true, false, "xterm", "Standardausgabe"},
                    Refusal{"StdinNotATerminal", false, true, "xterm", "Standardeingabe"},
                    Refusal{"TermUnset", true, true, std::nullopt, "TERM"},
                    Refusal{"TermDumb", true, true, "dumb", "dumb"}),
    [](const testing::TestParamInfo<Refusal>& param) { return param.param.name; });

}  // namespace
}  // namespace console
