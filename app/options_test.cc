// Tests of reading the options: the forms getopt_long allows (values after
// "=" or apart, abbreviations, bundles, "--"), what an answer or a value
// that is one of the options does to the reading, and a fresh start on
// every reading.
#include "app/options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace app {
namespace {

base::Result<Options> Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "taktuhr");
  const int argc = static_cast<int>(args.size());
  args.push_back(nullptr);
  return ParseOptions(argc, args.data());
}

std::string Joined(const std::vector<const char*>& args) {
  std::string joined;
  for (const char* a : args) joined += std::string("[") + a + "]";
  return joined;
}

constexpr tariff::DayKind kWorkday = tariff::DayKind::Workday;
constexpr tariff::DayKind kWeekend = tariff::DayKind::Weekend;

TEST(OptionsTest, ModesValuesAndTheSchedule) {
  struct Case {
    std::vector<const char*> args;
    Mode mode;
    std::optional<std::string> at;
    int32_t minutes;
    std::optional<tariff::DayKind> day_kind;
  };
  const Case cases[] = {
      {{}, Mode::Program, std::nullopt, 0, std::nullopt},
      {{"--at", "Sa 14:00"}, Mode::Program, "Sa 14:00", 0, std::nullopt},
      {{"-a", "17:55", "--weekend"}, Mode::Program, "17:55", 0, kWeekend},
      {{"--at=17:55", "-p"}, Mode::Print, "17:55", 0, std::nullopt},
      {{"-a17:55", "--print", "--workday"}, Mode::Print, "17:55", 0, kWorkday},
      {{"--call", "25", "--at", "05.02.1996 17:55"}, Mode::Call, "05.02.1996 17:55", 25,
       std::nullopt},
      {{"-c", "1440"}, Mode::Call, std::nullopt, 1440, std::nullopt},
      {{"--call=7", "-c3"}, Mode::Call, std::nullopt, 3, std::nullopt},
      {{"--workday", "--workday"}, Mode::Program, std::nullopt, 0, kWorkday},
      // A repeated option: the last value counts.
      {{"--call", "5", "--call", "10"}, Mode::Call, std::nullopt, 10, std::nullopt},
      {{"--at", "17:55", "-a", "Sa 14:00", "-p"}, Mode::Print, "Sa 14:00", 0, std::nullopt},
      // Space around the minutes counts for nothing, as around a time.
      {{"--call", " 5 "}, Mode::Call, std::nullopt, 5, std::nullopt},
      {{"--call=\t25\r\n"}, Mode::Call, std::nullopt, 25, std::nullopt},
      // Leading zeros count for nothing.
      {{"--call", "0008"}, Mode::Call, std::nullopt, 8, std::nullopt},
      {{"--call", "00010"}, Mode::Call, std::nullopt, 10, std::nullopt},
      {{"--call=0000000001440"}, Mode::Call, std::nullopt, 1440, std::nullopt},
      // Unambiguous abbreviations of the long names.
      {{"--pr", "--a", "17:55", "--wo"}, Mode::Print, "17:55", 0, kWorkday},
      {{"--ca=5", "--we"}, Mode::Call, std::nullopt, 5, kWeekend},
      {{"--h"}, Mode::Help, std::nullopt, 0, std::nullopt},
      // Short options bundled, the last one's value attached or apart.
      {{"-pa17:55"}, Mode::Print, "17:55", 0, std::nullopt},
      {{"-pa", "Sa 14:00"}, Mode::Print, "Sa 14:00", 0, std::nullopt},
      // A value written onto its option is the value, whatever it says.
      {{"--at=--call"}, Mode::Program, "--call", 0, std::nullopt},
      {{"-a-p"}, Mode::Program, "-p", 0, std::nullopt},
      {{"--at", ""}, Mode::Program, "", 0, std::nullopt},
      // "--" ends the options.
      {{"--"}, Mode::Program, std::nullopt, 0, std::nullopt},
      {{"--print", "--"}, Mode::Print, std::nullopt, 0, std::nullopt},
      // An answer stops the reading, so a mistake after it is not seen;
      // options are read before the other arguments.
      {{"--print", "--help"}, Mode::Help, std::nullopt, 0, std::nullopt},
      {{"--version", "--call", "0"}, Mode::Version, std::nullopt, 0, std::nullopt},
      {{"--version", "übrig"}, Mode::Version, std::nullopt, 0, std::nullopt},
      {{"übrig", "-h"}, Mode::Help, std::nullopt, 0, std::nullopt},
      {{"-help"}, Mode::Help, std::nullopt, 0, std::nullopt},
      {{"--print", "--call", "3", "--help"}, Mode::Help, std::nullopt, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    const base::Result<Options> parsed = Parse(c.args);
    ASSERT_TRUE(parsed) << parsed.problem().message;
    EXPECT_EQ(parsed->mode, c.mode);
    EXPECT_EQ(parsed->at, c.at);
    if (c.mode == Mode::Call) {
      EXPECT_EQ(parsed->call_minutes, c.minutes);
    }
    EXPECT_EQ(parsed->day_kind, c.day_kind);
  }
}

// --bill's file is optional: the next argument unless it is an option,
// "-" for standard input; --csv and --json choose the form.
TEST(OptionsTest, TheBillsFileAndTheForms) {
  struct Case {
    std::vector<const char*> args;
    Mode mode;
    std::string bill;
    wording::AnswerFormat format;
  };
  const Case cases[] = {
      {{"--bill"}, Mode::Bill, "-", wording::AnswerFormat::Text},
      {{"--bill", "rechnung.csv"}, Mode::Bill, "rechnung.csv", wording::AnswerFormat::Text},
      {{"-b", "-", "--json"}, Mode::Bill, "-", wording::AnswerFormat::Json},
      {{"-b", "--csv"}, Mode::Bill, "-", wording::AnswerFormat::Csv},
      {{"-brechnung.csv", "--csv"}, Mode::Bill, "rechnung.csv", wording::AnswerFormat::Csv},
      {{"--bill=r.csv"}, Mode::Bill, "r.csv", wording::AnswerFormat::Text},
      {{"--json", "--bi", "r.csv"}, Mode::Bill, "r.csv", wording::AnswerFormat::Json},
      {{"--print", "--json"}, Mode::Print, "-", wording::AnswerFormat::Json},
      {{"--js", "-c", "5"}, Mode::Call, "-", wording::AnswerFormat::Json},
      {{"--cheapest", "30", "--json"}, Mode::Cheapest, "-", wording::AnswerFormat::Json},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    const base::Result<Options> parsed = Parse(c.args);
    ASSERT_TRUE(parsed) << parsed.problem().message;
    EXPECT_EQ(parsed->mode, c.mode);
    EXPECT_EQ(parsed->bill, c.bill);
    EXPECT_EQ(parsed->format, c.format);
  }
}

// getopt_long keeps its place in globals; a reading that stopped in the
// middle of a bundle must not leak into the next one.
TEST(OptionsTest, EveryReadingStartsAfresh) {
  const base::Result<Options> stopped = Parse({"-xp"});
  ASSERT_FALSE(stopped);
  EXPECT_EQ(stopped.problem().message, "unbekannte Option \"-x\"");
  const base::Result<Options> next = Parse({"-c", "5"});
  ASSERT_TRUE(next) << next.problem().message;
  EXPECT_EQ(next->mode, Mode::Call);
  EXPECT_EQ(next->call_minutes, 5);
}

TEST(OptionsTest, TheHelpListsEveryOptionWithItsTextInOneColumn) {
  EXPECT_EQ(OptionsHelp(),
            "Optionen:\n"
            "  -a, --at ZEIT        rechnen, als zeigte die Uhr ZEIT, und von dort weiter:\n"
            "                       \"05.02.1996 17:55\", \"1996-02-05 17:55\", \"17:55\" (heute),\n"
            "                       \"Sa 14:00\" (Samstag: heute oder der nächste) oder\n"
            "                       \"Di 06.02. 01:59\" (der nächste 06.02. ab heute),\n"
            "                       Sekunden, \"Uhr\" und Zone (MEZ, MESZ, +01:00) erlaubt\n"
            "  -p, --print          den Tarif des Tages ausgeben, ohne Vollbild\n"
            "  -c, --call MINUTEN   die Kosten eines Gesprächs von MINUTEN Minuten (1 bis\n"
            "                       1440) ausgeben, das jetzt oder zur ZEIT von --at beginnt\n"
            // Too long for its column, the name stands alone.
            "      --cheapest MINUTEN\n"
            "                       den günstigsten Beginn eines Gesprächs von MINUTEN\n"
            "                       Minuten (1 bis 1440) suchen, je Zone auf die Sekunde\n"
            "                       genau, ab jetzt oder ab der ZEIT von --at, 7 Tage lang\n"
            "      --zone ZONE      mit --cheapest: nur die Zone ZONE (City, Region 50,\n"
            "                       Region 200 oder Fern)\n"
            "      --until ZEIT     mit --cheapest: Beginn bis ZEIT statt 7 Tage lang,\n"
            "                       höchstens ein Jahr; ZEIT wie bei --at (\"18:00\" am Tag\n"
            "                       des Beginns, \"Sa 14:00\" der nächste Samstag ab dann,\n"
            "                       \"Di 06.02. 18:00\" ebenso der nächste 06.02.)\n"
            "  -b, --bill [DATEI]   jedes Gespräch einer CSV-Liste berechnen: Spalten Beginn\n"
            "                       (\"05.02.1996 17:55\"), Dauer (183 oder 3:03), Zone (City,\n"
            "                       Region 50, Region 200, Fern), getrennt durch ; oder ,;\n"
            "                       ohne DATEI oder mit - von der Standardeingabe\n"
            "      --csv            mit --bill: die Liste als CSV mit Einheiten und DM\n"
            "      --json           --print, --call, --cheapest oder --bill als JSON\n"
            "      --workday        den Werktagstarif nehmen\n"
            "      --weekend        den Wochenendtarif nehmen\n"
            "      --city-weekend   mit City Weekend (ab 01.12.1996): City am Wochenende und\n"
            "                       an Feiertagen ganztägig im Mondscheintakt (240 s)\n"
            "  -h, --help           diese Hilfe zeigen\n"
            "      --version        die Version zeigen\n");
}

}  // namespace
}  // namespace app
