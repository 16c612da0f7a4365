// Tests of what the environment says of the terminal: TERM, NO_COLOR and
// ESCDELAY.
#include "console/terminal_environment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

namespace console {
namespace {

// Sets (or, with nullopt, removes) a variable while it lives; the old value
// comes back afterwards.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    Set(value);
  }
  ~ScopedVariable() { Set(saved_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(TerminalEnvironment, TermAndNoColorDecideTheColour) {
  const struct {
    std::optional<std::string> term, no_color;
    TermKind kind;
    bool colour;
  } cases[] = {
      {"xterm-256color", std::nullopt, TermKind::Usable, true},
      {"xterm-256color", "", TermKind::Usable, true},  // empty counts as unset
      {"xterm-256color", "1", TermKind::Usable, false},
      {"linux", "0", TermKind::Usable, false},  // any value at all
      {"dumb", std::nullopt, TermKind::Dumb, false},
      {"", std::nullopt, TermKind::Unset, false},
      {std::nullopt, std::nullopt, TermKind::Unset, false},
      {"dumber", std::nullopt, TermKind::Usable, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term.value_or("(unset)") + " NO_COLOR=" + c.no_color.value_or("(unset)"));
    const ScopedVariable term("TERM", c.term);
    const ScopedVariable no_color("NO_COLOR", c.no_color);
    EXPECT_EQ(TermOfEnvironment(), c.kind);
    EXPECT_EQ(ColourWanted(), c.colour);
  }
}

// A whole number of milliseconds, as curses reads it; anything else is
// passed over, so that the program keeps its own wait.
TEST(TerminalEnvironment, EscapeDelayIsAWholeNumberOfMilliseconds) {
  using std::chrono::milliseconds;
  const struct {
    std::optional<std::string> value;
    std::optional<milliseconds> delay;
  } cases[] = {
      {"200", milliseconds(200)}, {"25", milliseconds(25)},  {"0", milliseconds(0)},
      {"0100", milliseconds(100)}, {std::nullopt, std::nullopt}, {"", std::nullopt},
      {"-5", std::nullopt},       {"+5", std::nullopt},      {" 5", std::nullopt},
      {"5 ", std::nullopt},       {"100ms", std::nullopt},   {"1.5", std::nullopt},
      {"abc", std::nullopt},      {"99999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.value_or("(unset)"));
    const ScopedVariable escdelay("ESCDELAY", c.value);
    EXPECT_EQ(EscapeDelayOfEnvironment(), c.delay);
  }
}

}  // namespace
}  // namespace console
