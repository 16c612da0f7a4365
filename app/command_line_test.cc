// Tests of the command line: which arguments get an answer, what the answer
// looks like in UTF-8 and other locales, and what a failed write returns.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "testing/german_time.h"
#include "testing/scoped_locale.h"
#include "text/quoted.h"

namespace app {
namespace {

using test_support::ScopedLocale;

using test_support::ScopedGermanTime;

// Runs AnswerCommandLine in the test process with the 1996 tariff and a fixed clock, and compares
// exit status, standard output and error text. Most tests go through the fixture's Answer, which
// builds argv; those that need the ProgramStart or an empty argument vector call the function
// directly. The fixture redirects std::cerr into errors_, which keeps growing within a test, so
// loops that expect messages clear it on each pass. Tests whose results depend on local time hold
// a ScopedGermanTime until they end.
enum class Answer { None, Help, Version };

// Monday 5 February 1996 10:30 in Germany.
constexpr std::time_t kNow = 823512600;
const text::TextStyle kPipe{.colour = false};

// The arguments each in brackets, to tell the cases apart.
std::string Joined(const std::vector<const char*>& args) {
  std::string joined;
  for (const char* a : args) joined += std::string("[") + a + "]";
  return joined;
}

// `answer` None stands for an empty status, meaning that the full screen would start. The
// arguments are borrowed pointers, here to string literals.
struct Case {
  std::vector<const char*> args;  // without the program name
  Answer answer;
};

// Runs AnswerCommandLine the way main does, with argv[0] and a null at the
// end, and keeps what went to standard error.
class CommandLineTest : public ::testing::Test {
 protected:
  // The old buffer must be put back in TearDown. Otherwise std::cerr would go on pointing into
  // errors_ after the fixture is destroyed.
  void SetUp() override { saved_cerr_ = std::cerr.rdbuf(errors_.rdbuf()); }
  void TearDown() override { std::cerr.rdbuf(saved_cerr_); }

  // Takes `args` by value because it adds to them. argc is read before the null is appended, so
  // {"--help"} gives argc 2 and three pointers. The function shares its name with the enum, yet
  // Answer::None still works in the tests, since a name before :: is looked up among types and
  // namespaces, not functions.
  std::optional<int> Answer(std::vector<const char*> args, std::ostream& out) {
    args.insert(args.begin(), "taktuhr");
    const int argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    return AnswerCommandLine(argc, args.data(), tariff::kTariff1996, out, std::cerr, kNow, kPipe)
        .status;
  }

  // The locale has to be in force while the answer is written, as that is when the text is
  // converted. It is released on return, so two calls can fetch two spellings one after the other.
  std::string Help(const char* lc_all) {
    const ScopedLocale locale(lc_all);
    std::ostringstream out;
    EXPECT_EQ(Answer({"--help"}, out), 0);
    return out.str();
  }

  // A mistake: status 2, nothing on standard output, and on standard error
  // the line and the pointer to --help.
  void ExpectMistake(const std::vector<const char*>& args, const std::string& line) {
    SCOPED_TRACE(Joined(args));
    errors_.str("");
    std::ostringstream out;
    EXPECT_EQ(Answer(args, out), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(errors_.str(), "taktuhr: " + line + "\nMehr mit \"taktuhr --help\".\n");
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
  // For "taktuhr 1.0.0\n" this is 14 - 8 - 1 = 5 characters. The prefix ends in a blank and not in
  // a newline, so text that passed both tests above has at least 9 characters and the subtraction
  // cannot wrap.
  const std::string_view number = out.substr(kName.size(), out.size() - kName.size() - 1);
  // A second line would fail here too, as its newline would lie inside `number`.
  return !number.empty() && number.find_first_not_of("0123456789.") == std::string_view::npos;
}

TEST_F(CommandLineTest, AnswersOnlyHelpAndVersionAndTheFirstOfThemWins) {
  const Case cases[] = {
      {{}, Answer::None},
      {{"--"}, Answer::None},
      {{"--help"}, Answer::Help},
      {{"-h"}, Answer::Help},
      {{"--hel"}, Answer::Help},
      {{"--version"}, Answer::Version},
      {{"--vers"}, Answer::Version},
      {{"--help", "--version"}, Answer::Help},
      {{"--version", "-h"}, Answer::Version},
      {{"stoppuhr", "--version"}, Answer::Version},
      {{"--version", "--"}, Answer::Version},
      {{"-hV"}, Answer::Help},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    std::ostringstream out;
    const std::optional<int> status = Answer(c.args, out);
    switch (c.answer) {
      case Answer::None:
        EXPECT_EQ(status, std::nullopt);
        EXPECT_EQ(out.str(), "");
        break;
      case Answer::Help:
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(IsHelp(out.str())) << out.str();
        break;
      case Answer::Version:
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(IsVersion(out.str())) << out.str();
        break;
    }
    EXPECT_EQ(errors_.str(), "");
  }
}

TEST_F(CommandLineTest, NoArgumentVectorAtAllStartsTheProgram) {
  // Called directly, because the fixture's Answer would insert a program name. With argc 0 even
  // argv[0] is null and must not be read as a string.
  const char* const argv[] = {nullptr};
  std::ostringstream out;
  EXPECT_EQ(AnswerCommandLine(0, argv, tariff::kTariff1996, out, std::cerr, kNow, kPipe).status,
            std::nullopt);
  EXPECT_EQ(out.str(), "");
}

TEST_F(CommandLineTest, HelpNamesTheKeysTheExitStatusesAndNoColor) {
  const std::string help = Help("C.UTF-8");
  // Looks for fragments and not whole lines, so the help can be laid out anew without touching
  // this test. The umlauts in them need the UTF-8 spelling.
  for (const char* needle :
       {"Esc", "W ", "Leertaste", "S ", "jede Taste", "NO_COLOR", "--version", "man taktuhr",
        "--at ZEIT", "-a,", "--print", "-p,", "--call MINUTEN", "-c,", "--workday", "--weekend",
        "\"Sa 14:00\"", "0 ", "1 ", "2 ", "128+n", "129 SIGHUP", "130 Strg+C", "143 SIGTERM",
        "abgekürzt", "verweist auf --help", "Feiertage", "Wochenendtarif", "01.01.1996", "01.07.1996"}) {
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
    // Counts the bytes that do not continue a UTF-8 character, those not of the form 10xxxxxx:
    // "groß" has five bytes but four columns. This equals the width as long as each character of
    // the help fills one column.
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
  // The cast matters where char is signed: a byte such as 0xC3 would be negative and pass as less
  // than 0x80.
  for (const char c : ascii) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << ascii;
}

// A device that takes nothing and says why, as the system does: with a
// buffer, writes seem to succeed until the buffer is flushed, as with
// stdout on a full disk.
class RefusingBuffer : public std::streambuf {
 public:
  // With a put area the first 8192 bytes are accepted and the failure comes with the flush.
  // Without one the first character already goes to overflow and fails.
  explicit RefusingBuffer(bool buffered) {
    if (buffered) setp(buffer_, buffer_ + sizeof buffer_);
  }

 protected:
  int_type overflow(int_type) override {
    errno = ENOSPC;
    return traits_type::eof();
  }
  int sync() override {
    errno = ENOSPC;
    return -1;
  }

 private:
  char buffer_[8192];
};

TEST_F(CommandLineTest, FailedWriteEndsWithStatusOneAndTheReason) {
  const ScopedLocale locale("C.UTF-8");
  const std::vector<std::vector<const char*>> answers = {
      {"--help"}, {"--version"}, {"--print", "--at", "17:55"}, {"--call", "5", "--json"}, {"--cheapest", "5"}};
  for (const bool buffered : {false, true}) {
    for (const std::vector<const char*>& args : answers) {
      SCOPED_TRACE(std::string(args[0]) + (buffered ? " buffered" : " unbuffered"));
      errors_.str("");
      RefusingBuffer device(buffered);
      std::ostream out(&device);
      EXPECT_EQ(Answer(args, out), 1);
      EXPECT_EQ(errors_.str(), "taktuhr: Die Ausgabe konnte nicht geschrieben werden: kein Platz mehr auf dem Gerät.\n");
    }
  }
}

// Every mistake gives one German line that names it and a pointer to
// --help, status 2 and nothing on standard output, before anything else
// happens.
TEST_F(CommandLineTest, MistakesEndWithStatusTwoAndAGermanLine) {
  const ScopedGermanTime german;
  // The lines expected are spelt in UTF-8.
  const ScopedLocale utf8("C.UTF-8");
  struct MistakeCase {
    std::vector<const char*> args;
    const char* line;  // the first line, without "taktuhr: "
  };
  const MistakeCase cases[] = {
      // Options the program does not have.
      {{"--prnt"}, "unbekannte Option \"--prnt\""},
      {{"--call", "5", "--bogus"}, "unbekannte Option \"--bogus\""},
      {{"--bogus=1", "--help"}, "unbekannte Option \"--bogus=1\""},
      {{"--HELP"}, "unbekannte Option \"--HELP\""},
      {{"-x"}, "unbekannte Option \"-x\""},
      {{"-V"}, "unbekannte Option \"-V\""},
      {{"-px"}, "unbekannte Option \"-x\""},
      {{"--w"}, "mehrdeutige Option \"--w\" (--workday, --weekend)"},
      {{"--print=ja"}, "--print erwartet keinen Wert: \"--print=ja\""},
      {{"--pr=ja"}, "--print erwartet keinen Wert: \"--pr=ja\""},
      {{"--help=kurz"}, "--help erwartet keinen Wert: \"--help=kurz\""},
      // Arguments that are no option: the program takes none.
      {{"stoppuhr"}, "unerwartetes Argument \"stoppuhr\""},
      {{"help"}, "unerwartetes Argument \"help\""},
      {{"--print", "heute"}, "unerwartetes Argument \"heute\""},
      {{""}, "unerwartetes Argument \"\""},
      {{"-"}, "unerwartetes Argument \"-\""},
      {{"--", "--help"}, "unerwartetes Argument \"--help\""},
      // A value left out, also when one of the options stands in its place.
      {{"--at"}, "--at braucht eine Zeit, etwa --at \"Sa 14:00\""},
      {{"--print", "-a"}, "--at braucht eine Zeit, etwa --at \"Sa 14:00\""},
      {{"--at", "--call", "5"}, "--at braucht eine Zeit, etwa --at \"Sa 14:00\""},
      {{"--at", "--pr"}, "--at braucht eine Zeit, etwa --at \"Sa 14:00\""},
      {{"--at", "-p"}, "--at braucht eine Zeit, etwa --at \"Sa 14:00\""},
      // An argument in the shape of an option that is none of ours.
      {{"--at", "--foo"},
       "--at braucht eine Zeit, etwa --at \"Sa 14:00\"; \"--foo\" sieht aus wie eine Option"},
      {{"-c", "-x"},
       "--call braucht eine Dauer in Minuten, etwa --call 25; \"-x\" sieht aus wie eine Option"},
      // A value that is no time says what it is not.
      {{"--at", "-"}, "--at \"-\": keine Uhrzeit (HH:MM oder HH:MM:SS)"},
      {{"--at", "17.55"}, "--at \"17.55\": keine Uhrzeit (HH:MM oder HH:MM:SS)"},
      {{"--call"}, "--call braucht eine Dauer in Minuten, etwa --call 25"},
      {{"-c", "--weekend"}, "--call braucht eine Dauer in Minuten, etwa --call 25"},
      {{"--at", "morgen"},
       "--at \"morgen\": nicht verstanden; erwartet wird etwa \"05.02.1996 17:55\", "
       "\"1996-02-05 17:55\", \"17:55\" oder \"Sa 14:00\""},
      {{"--print", "--at", "Sb 14:00"},
       "--at \"Sb 14:00\": \"Sb\" ist kein Wochentag (Mo, Di, Mi, Do, Fr, Sa, So)"},
      {{"-a", "31.03.1996 02:30", "-p"},
       "--at \"31.03.1996 02:30\": diese Uhrzeit gibt es an dem Tag nicht (Beginn der Sommerzeit)"},
      {{"--at", "Di 05.02.1996 17:55"},
       "--at \"Di 05.02.1996 17:55\": der 05.02.1996 ist ein Montag, kein Dienstag"},
      // What the user wrote is shown escaped, never acted on.
      {{"--at", "\x1b[31mrot"},
       "--at \"\\e[31mrot\": keine Uhrzeit (HH:MM oder HH:MM:SS)"},
      {{"--at", "17:55\nrm"},
       "--at \"17:55\\nrm\": nicht verstanden; erwartet wird etwa "
       "\"05.02.1996 17:55\", \"1996-02-05 17:55\", \"17:55\" oder \"Sa 14:00\""},
      {{"--bogus\x7f"}, "unbekannte Option \"--bogus\\x7f\""},
      // Options that exclude each other, named in the order given.
      {{"--print", "--call", "3"}, "--print und --call gehen nicht zusammen; bitte nur eines"},
      {{"-c", "3", "-p"}, "--call und --print gehen nicht zusammen; bitte nur eines"},
      {{"--workday", "--weekend", "-p"},
       "--workday und --weekend gehen nicht zusammen; bitte nur eines"},
      {{"--bill", "-p"}, "--bill und --print gehen nicht zusammen; bitte nur eines"},
      {{"-b", "--csv", "--json"}, "--csv und --json gehen nicht zusammen; bitte nur eines"},
      // A list's own form, and its own days.
      {{"--csv", "-p"}, "--csv geht nur mit --bill"},
      {{"--json"}, "--json geht nur mit --print, --call, --cheapest oder --bill"},
      {{"--bill=", "--csv"}, "--bill= braucht einen Dateinamen"},
      {{"--bill", "x.csv", "--weekend"},
       "--bill nimmt Tag und Uhrzeit jedes Gesprächs aus der Liste; --at, --workday und "
       "--weekend gehen damit nicht"},
      {{"-a", "17:55", "-b"},
       "--bill nimmt Tag und Uhrzeit jedes Gesprächs aus der Liste; --at, --workday und "
       "--weekend gehen damit nicht"},
      {{"--bill", "a.csv", "b.csv"}, "unerwartetes Argument \"b.csv\""},
      // The cheapest start: its length, zone and span, and its own options.
      {{"--cheapest"}, "--cheapest braucht eine Dauer in Minuten, etwa --cheapest 30"},
      {{"--cheapest", "30", "--zone", "Mars"},
       "--zone \"Mars\": erwartet wird City, Region 50, Region 200 oder Fern"},
      {{"--cheapest", "30", "--zone", "Region 5"},
       "--zone \"Region 5\": erwartet wird City, Region 50, Region 200 oder Fern"},
      {{"--cheapest", "30", "--at", "05.02.1996 14:00", "--until", "05.02.1996 13:59:59"},
       "--until \"05.02.1996 13:59:59\": liegt vor dem Beginn, 05.02.1996 14:00"},
      {{"--cheapest", "30", "--at", "05.02.1996 14:00", "--until", "13:00"},
       "--until \"13:00\": liegt vor dem Beginn, 05.02.1996 14:00"},
      {{"--cheapest", "30", "--at", "29.02.1996 14:00", "--until", "01.03.1997 14:00"},
       "--until \"01.03.1997 14:00\": liegt mehr als ein Jahr nach dem Beginn"},
      {{"--cheapest", "30", "--until", "06.02.1997 10:30"},
       "--until \"06.02.1997 10:30\": liegt mehr als ein Jahr nach dem Beginn"},
      // A date without its year counts from the start, and its day name
      // must fit.
      {{"--cheapest", "30", "--at", "05.02.1996 14:00", "--until", "Mo 06.02. 01:59:35"},
       "--until \"Mo 06.02. 01:59:35\": der 06.02.1996 ist ein Dienstag, kein Montag"},
      {{"--cheapest", "30", "--at", "05.02.1996 14:00", "--until", "05.02. 10:00"},
       "--until \"05.02. 10:00\": liegt vor dem Beginn, 05.02.1996 14:00"},
      {{"--cheapest", "30", "--bill", "x.csv"}, "--cheapest und --bill gehen nicht zusammen; bitte nur eines"},
      {{"--bill", "--cheapest", "5"}, "--bill und --cheapest gehen nicht zusammen; bitte nur eines"},
      {{"--call", "5", "--zone", "Fern"}, "--zone geht nur mit --cheapest"},
      {{"--until", "Sa 14:00"}, "--until geht nur mit --cheapest"},
  };
  for (const MistakeCase& c : cases) ExpectMistake(c.args, c.line);
}

// A length in minutes is a whole number from 1 to 1440 and nothing else;
// the line quotes the value as given, escaped.
TEST_F(CommandLineTest, MinutesOutsideOneTo1440AreQuotedAsGiven) {
  const ScopedGermanTime german;
  const ScopedLocale utf8("C.UTF-8");
  struct MinutesCase {
    std::vector<const char*> args;
    const char* quoted;  // the value as the line shows it, with its option
  };
  const MinutesCase cases[] = {
      {{"--call", "0"}, "--call \"0\""},
      {{"--call", "1441"}, "--call \"1441\""},
      {{"--call", "00000"}, "--call \"00000\""},
      {{"--call", "-5"}, "--call \"-5\""},
      {{"--call", "+5"}, "--call \"+5\""},
      {{"--call", "2.5"}, "--call \"2.5\""},
      {{"-c", "zehn"}, "--call \"zehn\""},
      {{"--call", " 5 x"}, "--call \" 5 x\""},
      {{"--call", " \t "}, "--call \" \\t \""},
      {{"--call=", "--print"}, "--call \"\""},
      {{"--cheapest", "0"}, "--cheapest \"0\""},
      {{"--cheapest", "1441"}, "--cheapest \"1441\""},
  };
  for (const MinutesCase& c : cases) {
    ExpectMistake(c.args, std::string(c.quoted) +
                              ": erwartet wird eine ganze Zahl von Minuten von 1 bis 1440");
  }
}

// --until reads its time as --at does, and says so in the same words.
TEST_F(CommandLineTest, UntilIsReadAsAtIs) {
  const ScopedGermanTime german;
  for (const char* written : {"morgen", "31.03.1996 02:30", "Sb 14:00"}) {
    SCOPED_TRACE(written);
    std::ostringstream out;
    errors_.str("");
    EXPECT_EQ(Answer({"--at", written, "--print"}, out), 2);
    std::string at = errors_.str();
    ASSERT_TRUE(at.starts_with("taktuhr: --at ")) << at;
    errors_.str("");
    EXPECT_EQ(Answer({"--cheapest", "30", "--until", written}, out), 2);
    EXPECT_EQ(errors_.str(), "taktuhr: --until " + at.substr(std::string("taktuhr: --at ").size()));
    EXPECT_EQ(out.str(), "");
  }
}

TEST_F(CommandLineTest, PrintAndCallAnswerWithoutTheTerminal) {
  const ScopedGermanTime german;
  const struct {
    std::vector<const char*> args;
    std::string begins;               // the answer's first lines
    std::vector<std::string> holds;   // each somewhere in the answer
    std::vector<std::string> lacks;   // each nowhere in it
  } cases[] = {
      {{"--print"}, " Mo 05.02.96 │", {"  10:30 Uhr  │"}, {}},
      {{"-p", "--weekend", "--at", "18:00"}, " Mo 05.02.96 │ 00:00  │*05:00  │ 21:00  │\n", {}, {}},
      {{"--call", "25", "--at", "05.02.1996 17:55"},
       "",
       {"DM                                  1.44        4.44        9.48       10.20"},
       {}},
      // A week from now (Monday 10:30), or up to --until, written as --at
      // writes its times; the zone in any case, with or without its blank.
      {{"--cheapest", "30", "--zone", "region50"},
       "Günstigster Beginn für ein Gespräch von 30 Minuten\n"
       "Beginn ab Mo 05.02.1996 10:30 Uhr bis Mo 12.02.1996 10:30 Uhr\n",
       {"\nRegion 50       Einheiten       DM  Beginn\n"},
       {}},
      {{"--cheapest", "30", "--until", "Di 10:30:00", "--zone", "FERN", "--json"},
       "",
       {"\n  \"bis\": \"1996-02-06T10:30:00+01:00\",\n", "\n    \"Fern\": {\n"},
       {"City"}},
      // Friday 2 January from the start in 1997, not from today.
      {{"--cheapest", "30", "--at", "30.12.1997 14:00", "--until", "Fr 02.01. 10:00", "--json"},
       "",
       {"\n  \"bis\": \"1998-01-02T10:00:00+01:00\",\n"},
       {}},
      {{"--call", "1", "--at", "31.12.0999 23:59:30"},
       "Gespräch von 1 Minute ab Di 31.12.0999 23:59:30 Uhr, Ende Mi 01.01.1000 00:00:30 Uhr\n",
       {},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    std::ostringstream out;
    EXPECT_EQ(Answer(c.args, out), 0);
    const std::string answer = out.str();
    if (!c.begins.empty()) {
      EXPECT_TRUE(answer.starts_with(c.begins)) << answer;
    }
    for (const std::string& text : c.holds) {
      EXPECT_NE(answer.find(text), std::string::npos) << text << "\n" << answer;
    }
    for (const std::string& text : c.lacks) {
      EXPECT_EQ(answer.find(text), std::string::npos) << text << "\n" << answer;
    }
  }
  EXPECT_EQ(errors_.str(), "");
}

TEST_F(CommandLineTest, JsonAndBillsAnswerWithoutTheTerminal) {
  const ScopedGermanTime german;
  std::ostringstream print;
  EXPECT_EQ(Answer({"--print", "--json"}, print), 0);
  EXPECT_TRUE(print.str().starts_with("{\n  \"datum\": \"1996-02-05\",")) << print.str();
  std::ostringstream call;
  EXPECT_EQ(Answer({"--json", "-c", "25", "-a", "05.02.1996 17:55"}, call), 0);
  EXPECT_NE(call.str().find("\"einheiten\": 85"), std::string::npos) << call.str();

  // The file after --bill or -b, or attached with = or to the letter.
  const std::string path = ::testing::TempDir() + "rechnung.csv";
  std::ofstream(path) << "Beginn;Dauer;Zone\n05.02.1996 10:30;183;Fern\n";
  const std::string attached = "--bill=" + path;
  const std::string bundled = "-b" + path;
  for (const std::vector<const char*>& args :
       {std::vector<const char*>{"--bill", path.c_str(), "--csv"},
        std::vector<const char*>{"--csv", "-b", path.c_str()},
        std::vector<const char*>{"--cs", "--bi", path.c_str()},
        std::vector<const char*>{attached.c_str(), "--csv"},
        std::vector<const char*>{"--csv", bundled.c_str()}}) {
    std::ostringstream bill;
    EXPECT_EQ(Answer(args, bill), 0);
    EXPECT_EQ(bill.str(), "Beginn;Dauer;Zone;Einheiten;DM\n05.02.1996 10:30;183;Fern;16;1,92\n");
  }
  std::remove(path.c_str());
  EXPECT_EQ(errors_.str(), "");

  // A list that cannot be opened is no mistake of the command line.
  std::ostringstream missing;
  EXPECT_EQ(Answer({"--bill", path.c_str()}, missing), 2);
  EXPECT_EQ(errors_.str(), "taktuhr: " + text::Quoted(path) + " gibt es nicht\n");
}

// --city-weekend books the tariff's weekend rate for every answer and the
// full screen, from its first day on: City on Saturday 7 December 1996 at
// 240 s all day; before 1 December it is refused as a mistake.
TEST_F(CommandLineTest, CityWeekendForEveryAnswerFromItsFirstDay) {
  const ScopedGermanTime german;
  std::ostringstream print;
  EXPECT_EQ(Answer({"--print", "--city-weekend", "--at", "07.12.1996 10:00"}, print), 0);
  EXPECT_NE(print.str().find("\n  City       │   240.0│*  240.0│   240.0│\n"), std::string::npos) << print.str();
  EXPECT_NE(print.str().find("\nCity Weekend: City am Wochenende"), std::string::npos);

  for (const bool booked : {true, false}) {
    std::ostringstream call;
    std::vector<const char*> args = {"--call", "10", "--at", "07.12.1996 10:00"};
    if (booked) args.push_back("--city-w");
    EXPECT_EQ(Answer(args, call), 0);
    EXPECT_NE(call.str().find(booked ? "\nEinheiten                              3          14"
                                     : "\nEinheiten                              5          14"),
              std::string::npos)
        << call.str();
  }

  for (const bool booked : {true, false}) {
    std::ostringstream cheapest;
    std::vector<const char*> args = {"--cheapest", "10", "--at", "07.12.1996 10:00", "--until", "12:00",
                                     "--zone", "City"};
    if (booked) args.push_back("--city-weekend");
    EXPECT_EQ(Answer(args, cheapest), 0);
    EXPECT_NE(cheapest.str().find(booked ? "\n  am günstigsten        3     0.36  Sa 07.12. 10:00:00 bis 12:00:00\n"
                                         : "\n  am günstigsten        5     0.60  Sa 07.12. 10:00:00 bis 12:00:00\n"),
              std::string::npos)
        << cheapest.str();
  }

  const std::string path = ::testing::TempDir() + "city.csv";
  std::ofstream(path) << "Beginn;Dauer;Zone\n07.12.1996 10:00;600;City\n";
  std::ostringstream bill;
  EXPECT_EQ(Answer({"--bill", path.c_str(), "--csv", "--city-weekend"}, bill), 0);
  EXPECT_EQ(bill.str(), "Beginn;Dauer;Zone;Einheiten;DM\n07.12.1996 10:00;600;City;3;0,36\n");
  std::remove(path.c_str());
  EXPECT_EQ(errors_.str(), "");

  const char* const argv[] = {"taktuhr", "--city-weekend", "--at", "07.12.1996 10:00", nullptr};
  std::ostringstream none;
  const Outcome program = AnswerCommandLine(4, argv, tariff::kTariff1996, none, std::cerr, kNow, kPipe);
  EXPECT_FALSE(program.status);
  EXPECT_TRUE(program.start.tariff.weekend_rate_booked);

  for (const std::vector<const char*>& args :
       {std::vector<const char*>{"--city-weekend", "--print", "--at", "30.11.1996 23:59"},
        std::vector<const char*>{"--call", "5", "--at", "30.11.1996 10:00", "--city-weekend"},
        std::vector<const char*>{"--cheapest", "5", "--at", "30.11.1996 10:00", "--city-weekend"},
        std::vector<const char*>{"--city-weekend"}}) {  // now is February 1996
    errors_.str("");
    std::ostringstream out;
    EXPECT_EQ(Answer(args, out), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(errors_.str(),
              "taktuhr: --city-weekend gilt erst ab 01.12.1996; vorher gab es City Weekend nicht\n"
              "Mehr mit \"taktuhr --help\".\n");
  }
}

// getline drops the newline, and the one at the end of the text adds no empty line: "a\nb\n" gives
// two lines.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Wants the whole line equal, blanks included, so text that merely contains `wanted` does not
// count.
bool HasLine(const std::vector<std::string>& lines, const std::string& wanted) {
  for (const std::string& line : lines) {
    if (line == wanted) return true;
  }
  return false;
}

// --print and --call take the kind of day from the calendar of the moment
// asked about, holidays included, unless the user chose one; a call keeps
// the day of its start after midnight.
TEST_F(CommandLineTest, TheDayOfTheMomentDecidesTheScheduleHolidaysIncluded) {
  const ScopedGermanTime german;
  struct DayCase {
    std::vector<const char*> args;
    std::vector<std::string> lines;  // each somewhere in the answer
  };
  const DayCase cases[] = {
      {{"-p", "--at", "25.12.1996 10:00"},
       {" Mi 25.12.96 │ 00:00  │*05:00  │ 21:00  │",
        "* = Tarifzeit um 10:00 Uhr, Feiertag (1. Weihnachtstag): Wochenendtarif"}},
      {{"-p", "--at", "05.04.1996 10:00"},
       {" Fr 05.04.96 │ 00:00  │*05:00  │ 21:00  │",
        "* = Tarifzeit um 10:00 Uhr, Feiertag (Karfreitag): Wochenendtarif"}},
      {{"-p", "--at", "24.12.1996 10:00"},
       {" Di 24.12.96 │ 00:00  │ 02:00  │ 05:00  │*09:00  │ 12:00  │ 18:00  │ 21:00  │",
        "* = Tarifzeit um 10:00 Uhr, Werktagstarif"}},
      {{"-p", "--workday", "--at", "25.12.1996 10:00"},
       {" Mi 25.12.96 │ 00:00  │ 02:00  │ 05:00  │*09:00  │ 12:00  │ 18:00  │ 21:00  │",
        "* = Tarifzeit um 10:00 Uhr, Werktagstarif"}},
      {{"-p", "--weekend", "--at", "25.12.1996 10:00"},
       {"* = Tarifzeit um 10:00 Uhr, Wochenendtarif"}},
      // From 23:50 on the eve, a weekday, into Christmas Day: the workday's
      // Nacht begins at 02:00, where the weekend's Mondschein would go on.
      {{"--call", "150", "--at", "24.12.1996 23:50"},
       {"Werktagstarif, Wechsel der Tarifzeit im Gespräch",
        "  ab Mi 02:00 Nacht                240.0       120.0       120.0       120.0"}},
      {{"--call", "25", "--at", "25.12.1996 17:55"},
       {"Feiertag (1. Weihnachtstag): Wochenendtarif, eine Tarifzeit",
        "  ab 17:55 Uhr Freizeit            150.0        45.0        21.5        20.0"}},
  };
  for (const DayCase& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    std::ostringstream out;
    EXPECT_EQ(Answer(c.args, out), 0);
    const std::vector<std::string> lines = LinesOf(out.str());
    for (const std::string& wanted : c.lines) EXPECT_TRUE(HasLine(lines, wanted)) << wanted << "\n" << out.str();
  }
  EXPECT_EQ(errors_.str(), "");
}

// Both answers end with the tariff and its dates as seen from the moment.
TEST_F(CommandLineTest, PrintAndCallNameTheTariffWithItsDate) {
  const ScopedGermanTime german;
  const std::string name = "Tarif der Deutschen Telekom vom 01.01.1996";
  const std::string revised = "Ab 01.07.1996 längere Takte in Region 200 und Fern; gezeigt: Stand 01.01.1996";
  const std::string not_yet = "Dieser Tarif trat am 01.01.1996 in Kraft; vorher galt ein anderer.";
  // `notes` holds the closing lines in order, the tariff's name first. The three moments lie
  // within the tariff's first half year, after the July change and before the tariff began.
  const struct {
    const char* at;
    std::vector<std::string> notes;
  } cases[] = {
      {"05.02.1996 17:55", {name}},
      {"01.08.1996 17:55", {name, revised}},
      {"15.12.1995 17:55", {name, not_yet}},
  };
  for (const auto& c : cases) {
    // "--call=25" carries its value in the same argument, so both modes fit the one place in the
    // argument list.
    for (const char* mode : {"--print", "--call=25"}) {
      SCOPED_TRACE(std::string(mode) + " " + c.at);
      std::ostringstream out;
      EXPECT_EQ(Answer({mode, "--at", c.at}, out), 0);
      const std::vector<std::string> lines = LinesOf(out.str());
      // Must stop the test on failure: the lines below step back by the number of notes and then
      // one more, which would leave the vector if the answer were too short.
      ASSERT_GT(lines.size(), c.notes.size());
      EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(c.notes.size()), lines.end()),
                c.notes);
      // The line before the notes is something else, so the name is not printed twice in a row.
      EXPECT_NE(lines[lines.size() - c.notes.size() - 1], name);
    }
  }
}

TEST_F(CommandLineTest, TheProgramStartsOnAClockShiftedToTheTimeOfAt) {

  const ScopedGermanTime german;
  const char* const argv[] = {"taktuhr", "--at", "05.02.1996 17:55", "--weekend", nullptr};
  std::ostringstream out;
  const Outcome outcome =
      AnswerCommandLine(4, argv, tariff::kTariff1996, out, errors_, kNow, kPipe);
  EXPECT_EQ(outcome.status, std::nullopt);
  EXPECT_EQ(outcome.start.wall_clock_offset, std::chrono::seconds(7 * 3600 + 25 * 60));
  EXPECT_EQ(outcome.start.day_kind, tariff::DayKind::Weekend);
  EXPECT_FALSE(outcome.start.tariff.weekend_rate_booked);  // not without --city-weekend
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace app
