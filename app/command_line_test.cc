// Tests of the command line: which arguments get an answer, what the answer
// looks like in UTF-8 and other locales, and what a failed write returns.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ctime>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "testing/german_time.h"

namespace app {
namespace {

enum class Answer { kNone, kHelp, kVersion };

// Monday 5 February 1996 10:30 in Germany.
constexpr std::time_t kNow = 823512600;
const TextStyle kPipe{.colour = false};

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
    return AnswerCommandLine(argc, args.data(), tariff::kTariff1996, out, std::cerr, kNow, kPipe).status;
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
  EXPECT_EQ(AnswerCommandLine(0, argv, tariff::kTariff1996, out, std::cerr, kNow, kPipe).status, std::nullopt);
  EXPECT_EQ(out.str(), "");
}

TEST_F(CommandLineTest, HelpNamesTheKeysTheExitStatusesAndNoColor) {
  const std::string help = Help("C.UTF-8");
  for (const char* needle :
       {"Esc", "W ", "Leertaste", "S ", "jede Taste", "NO_COLOR", "--version", "man taktuhr",
        "--at ZEIT", "-a,", "--print", "-p,", "--call MINUTEN", "-c,", "--workday", "--weekend",
        "\"Sa 14:00\"", "0 ", "1 ", "2 ", "128+n", "129 SIGHUP", "130 Strg+C", "143 SIGTERM"}) {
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
    for (const char c : line) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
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
  for (const char c : ascii) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << ascii;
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

ParsedOptions Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "taktuhr");
  const int argc = static_cast<int>(args.size());
  args.push_back(nullptr);
  return ParseOptions(argc, args.data());
}

TEST(ParseOptionsTest, ModesValuesAndTheSchedule) {
  struct OptionCase {
    std::vector<const char*> args;
    Mode mode;
    std::optional<std::string> at;
    int32_t minutes;
    std::optional<tariff::DayKind> day_kind;
  };
  const OptionCase cases[] = {
      {{}, Mode::kProgram, std::nullopt, 0, std::nullopt},
      {{"--at", "Sa 14:00"}, Mode::kProgram, "Sa 14:00", 0, std::nullopt},
      {{"-a", "17:55", "--weekend"}, Mode::kProgram, "17:55", 0, tariff::DayKind::Weekend},
      {{"--at=17:55", "-p"}, Mode::kPrint, "17:55", 0, std::nullopt},
      {{"-a17:55", "--print", "--workday"}, Mode::kPrint, "17:55", 0, tariff::DayKind::Workday},
      {{"--call", "25", "--at", "05.02.1996 17:55"}, Mode::kCall, "05.02.1996 17:55", 25,
       std::nullopt},
      {{"-c", "1440"}, Mode::kCall, std::nullopt, 1440, std::nullopt},
      {{"--call=7", "-c3"}, Mode::kCall, std::nullopt, 3, std::nullopt},
      {{"stoppuhr", "-x", "--print"}, Mode::kPrint, std::nullopt, 0, std::nullopt},
      {{"--", "--print"}, Mode::kProgram, std::nullopt, 0, std::nullopt},
      {{"--print", "--help"}, Mode::kHelp, std::nullopt, 0, std::nullopt},
      // An answer stops the reading, so a mistake after it is not seen.
      {{"--version", "--call", "0"}, Mode::kVersion, std::nullopt, 0, std::nullopt},
  };
  for (const OptionCase& c : cases) {
    std::string joined;
    for (const char* a : c.args) joined += std::string("[") + a + "]";
    SCOPED_TRACE(joined);
    const ParsedOptions parsed = Parse(c.args);
    EXPECT_EQ(parsed.problem, "");
    EXPECT_EQ(parsed.options.mode, c.mode);
    EXPECT_EQ(parsed.options.at, c.at);
    if (c.mode == Mode::kCall) {
      EXPECT_EQ(parsed.options.call_minutes, c.minutes);
    }
    EXPECT_EQ(parsed.options.day_kind, c.day_kind);
  }
}

// Every mistake gives one German line, status 2 and nothing on standard
// output, before anything else happens.
TEST_F(CommandLineTest, MistakesEndWithStatusTwoAndOneLine) {
  const ScopedGermanTime german;
  struct MistakeCase {
    std::vector<const char*> args;
    const char* named;
  };
  const MistakeCase cases[] = {
      {{"--at", "morgen"}, "--at \"morgen\": \"morgen\" nicht verstanden"},
      {{"--print", "--at", "Sb 14:00"}, "\"Sb\" ist kein Wochentag"},
      {{"-a", "31.03.1996 02:30", "-p"}, "Sommerzeit"},
      {{"--call", "0"}, "--call \"0\": erwartet wird eine ganze Zahl von Minuten von 1 bis 1440"},
      {{"--call", "-5"}, "--call \"-5\""},
      {{"-c", "zehn"}, "--call \"zehn\""},
      {{"--call", "2.5"}, "--call \"2.5\""},
      {{"--call", "1441"}, "--call \"1441\""},
      {{"--call=", "--print"}, "--call \"\""},
      {{"--call"}, "--call braucht eine Dauer in Minuten"},
      {{"--print", "--at"}, "--at braucht eine Zeit"},
      {{"--print", "--call", "3"}, "--print und --call gehen nicht zusammen"},
      {{"-c", "3", "-p"}, "--print und --call gehen nicht zusammen"},
      {{"--workday", "--weekend", "-p"}, "--workday und --weekend gehen nicht zusammen"},
  };
  for (const MistakeCase& c : cases) {
    std::string joined;
    for (const char* a : c.args) joined += std::string("[") + a + "]";
    SCOPED_TRACE(joined);
    errors_.str("");
    std::ostringstream out;
    EXPECT_EQ(Answer(c.args, out), 2);
    EXPECT_EQ(out.str(), "");
    const std::string error = errors_.str();
    EXPECT_TRUE(error.starts_with("taktuhr: ")) << error;
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), error.size() - 1) << error;
  }
}

TEST_F(CommandLineTest, PrintAndCallAnswerWithoutTheTerminal) {
  const ScopedGermanTime german;
  std::ostringstream print;
  EXPECT_EQ(Answer({"--print"}, print), 0);
  EXPECT_TRUE(print.str().starts_with(" Mo 05.02.96 │")) << print.str();
  EXPECT_NE(print.str().find("  10:30 Uhr  │"), std::string::npos);

  std::ostringstream weekend;
  EXPECT_EQ(Answer({"-p", "--weekend", "--at", "18:00"}, weekend), 0);
  EXPECT_TRUE(weekend.str().starts_with(" Mo 05.02.96 │ 00:00  │*05:00  │ 21:00  │\n"))
      << weekend.str();

  std::ostringstream call;
  EXPECT_EQ(Answer({"--call", "25", "--at", "05.02.1996 17:55"}, call), 0);
  EXPECT_NE(call.str().find("DM                                  1.44        4.44        9.48       10.20"),
            std::string::npos)
      << call.str();
  EXPECT_EQ(errors_.str(), "");
}

TEST_F(CommandLineTest, TheProgramStartsOnAClockShiftedToTheMoment) {
  const ScopedGermanTime german;
  const char* const argv[] = {"taktuhr", "--at", "05.02.1996 17:55", "--weekend", nullptr};
  std::ostringstream out;
  const Outcome outcome = AnswerCommandLine(4, argv, tariff::kTariff1996, out, errors_, kNow, kPipe);
  EXPECT_EQ(outcome.status, std::nullopt);
  EXPECT_EQ(outcome.start.wall_clock_offset, std::chrono::seconds(7 * 3600 + 25 * 60));
  EXPECT_EQ(outcome.start.day_kind, tariff::DayKind::Weekend);
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace app
