// Tests of the command line: which arguments get an answer, what the answer
// looks like in UTF-8 and other locales, and what a failed write returns.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace app {
namespace {

enum class Answer { kNone, kHelp, kVersion };

struct Case {
  std::vector<const char*> args;  // without the program name
  Answer answer;
};

// Sets LC_ALL for one test and puts the old value back, so that the help
// text's choice of spelling is under the test's control.
class ScopedLocale {
 public:
  explicit ScopedLocale(const char* lc_all) {
    if (const char* old = std::getenv("LC_ALL")) saved_ = old;
    setenv("LC_ALL", lc_all, 1);
  }
  ~ScopedLocale() {
    if (saved_) {
      setenv("LC_ALL", saved_->c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
  }

 private:
  std::optional<std::string> saved_;
};

// Runs AnswerCommandLine the way main does, with argv[0] and a null at the
// end, and keeps what went to standard error.
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_cerr_ = std::cerr.rdbuf(errors_.rdbuf()); }
  void TearDown() override { std::cerr.rdbuf(saved_cerr_); }

  std::optional<int> Answer(std::vector<const char*> args, std::ostream& out) {
    args.insert(args.begin(), "taktuhr");
    const int argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    return AnswerCommandLine(argc, args.data(), out);
  }

  std::string Help(const char* lc_all) {
    const ScopedLocale locale(lc_all);
    std::ostringstream out;
    EXPECT_EQ(Answer({"--help"}, out), 0);
    return out.str();
  }

  std::ostringstream errors_;

 private:
  std::streambuf* saved_cerr_ = nullptr;
};

bool IsHelp(const std::string& out) { return out.starts_with("Aufruf: taktuhr "); }

// One line: the name, a blank and a release number such as 1.0.0 (the
// exact number is checked against CMake's by the script test).
bool IsVersion(std::string_view out) {
  constexpr std::string_view kName = "taktuhr ";
  if (!out.starts_with(kName) || !out.ends_with('\n')) return false;
  const std::string_view number = out.substr(kName.size(), out.size() - kName.size() - 1);
  return !number.empty() && number.find_first_not_of("0123456789.") == std::string_view::npos;
}

TEST_F(CommandLineTest, AnswersOnlyHelpAndVersionAndTheFirstOfThemWins) {
  const Case cases[] = {
      {{}, Answer::kNone},
      {{"--help"}, Answer::kHelp},
      {{"-h"}, Answer::kHelp},
      {{"--version"}, Answer::kVersion},
      {{"--help", "--version"}, Answer::kHelp},
      {{"--version", "-h"}, Answer::kVersion},
      {{"stoppuhr", "--version"}, Answer::kVersion},
      {{"-x", "", "--help"}, Answer::kHelp},
      // Arguments after "--" are operands, never options.
      {{"--", "--help"}, Answer::kNone},
      {{"--version", "--"}, Answer::kVersion},
      // Near misses are ignored like any other argument.
      {{"--hel"}, Answer::kNone},
      {{"--help=kurz"}, Answer::kNone},
      {{"-help"}, Answer::kNone},
      {{"--HELP"}, Answer::kNone},
      {{"help"}, Answer::kNone},
      {{"-V"}, Answer::kNone},
      {{"-v"}, Answer::kNone},
      {{"-hV"}, Answer::kNone},
      {{""}, Answer::kNone},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const char* a : c.args) joined += std::string("[") + a + "]";
    SCOPED_TRACE(joined);
    std::ostringstream out;
    const std::optional<int> status = Answer(c.args, out);
    switch (c.answer) {
      case Answer::kNone:
        EXPECT_EQ(status, std::nullopt);
        EXPECT_EQ(out.str(), "");
        break;
      case Answer::kHelp:
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(IsHelp(out.str())) << out.str();
        break;
      case Answer::kVersion:
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(IsVersion(out.str())) << out.str();
        break;
    }
    EXPECT_EQ(errors_.str(), "");
  }
}

TEST_F(CommandLineTest, NoArgumentVectorAtAllStartsTheProgram) {
  const char* const argv[] = {nullptr};
  std::ostringstream out;
  EXPECT_EQ(AnswerCommandLine(0, argv, out), std::nullopt);
  EXPECT_EQ(out.str(), "");
}

TEST_F(CommandLineTest, HelpNamesTheKeysTheExitStatusesAndNoColor) {
  const std::string help = Help("C.UTF-8");
  for (const char* needle :
       {"Esc", "W ", "Leertaste", "S ", "jede Taste", "NO_COLOR", "--version", "man taktuhr",
        "0 ", "1 ", "128+n", "129 SIGHUP", "130 Strg+C", "143 SIGTERM"}) {
    EXPECT_NE(help.find(needle), std::string::npos) << needle;
  }
}

TEST_F(CommandLineTest, HelpLinesFitAnEightyColumnWindow) {
  const std::string help = Help("C.UTF-8");
  ASSERT_TRUE(help.ends_with('\n'));
  std::istringstream lines(help);
  std::string line;
  while (std::getline(lines, line)) {
    size_t columns = 0;
    for (const unsigned char byte : line) columns += (byte & 0xC0) != 0x80;
    EXPECT_LE(columns, 80u) << line;
  }
}

TEST_F(CommandLineTest, HelpSpellsUmlautsOutWhereTheLocaleIsNotUtf8) {
  const std::string utf8 = Help("C.UTF-8");
  EXPECT_NE(utf8.find("die nächsten beiden Gesprächsdauern"), std::string::npos);
  EXPECT_NE(utf8.find("groß"), std::string::npos);
  // Asking must not leave the program in another locale than it started in.
  EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");

  const std::string ascii = Help("C");
  EXPECT_NE(ascii.find("die naechsten beiden Gespraechsdauern"), std::string::npos);
  EXPECT_NE(ascii.find("gross"), std::string::npos);
  for (const unsigned char byte : ascii) EXPECT_LT(byte, 0x80) << ascii;
}

// A device that takes nothing: with a buffer, writes seem to succeed until
// the buffer is flushed, as with stdout on a full disk.
class RefusingBuffer : public std::streambuf {
 public:
  explicit RefusingBuffer(bool buffered) {
    if (buffered) setp(buffer_, buffer_ + sizeof buffer_);
  }

 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
  int sync() override { return -1; }

 private:
  char buffer_[8192];
};

TEST_F(CommandLineTest, FailedWriteEndsWithStatusOneAndAMessage) {
  for (const bool buffered : {false, true}) {
    for (const char* option : {"--help", "--version"}) {
      SCOPED_TRACE(std::string(option) + (buffered ? " buffered" : " unbuffered"));
      errors_.str("");
      RefusingBuffer device(buffered);
      std::ostream out(&device);
      EXPECT_EQ(Answer({option}, out), 1);
      EXPECT_TRUE(errors_.str().starts_with("taktuhr: ")) << errors_.str();
    }
  }
}

}  // namespace
}  // namespace app
