// Tests of --cheapest in the answers: hand-worked spans (a workday
// afternoon, a holiday, a weekend, the start of summer time on the workday
// schedule) give the charge at once, the cheapest runs and the sooner ones;
// the text is compared whole with a fixture, the hour that summer time
// repeats is named with its zone, and the JSON holds every run.
#include "answers/cheapest_report.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "answers/cheapest_json.h"
#include "answers/cheapest_starts.h"
#include "testing/german_time.h"
#include "testing/text_fixture.h"
#include "text/json_text.h"

namespace answers {
namespace {

using test_support::LocalTime;
using test_support::ScopedGermanTime;

constexpr const tariff::Tariff& kTariff = tariff::kTariff1996;
const text::TextStyle kPipe{.colour = false};

struct Run {
  std::time_t first, last;
  int32_t units;
};

std::vector<Run> Runs(const std::vector<tariff::StartRun>& runs) {
  std::vector<Run> plain;
  for (const tariff::StartRun& run : runs) plain.push_back({run.first, run.last, run.charge.units});
  return plain;
}

bool operator==(const Run& a, const Run& b) {
  return a.first == b.first && a.last == b.last && a.units == b.units;
}

void PrintTo(const Run& run, std::ostream* out) {
  *out << "{" << run.first << ".." << run.last << ": " << run.units << "}";
}

struct SpanCase {
  const char* what;
  std::time_t from, until;
  std::optional<tariff::DayKind> chosen;
  int32_t at_once;
  std::vector<Run> cheapest, sooner;
  std::vector<tariff::Holiday> holidays;
};

// Fern, 30 minutes: Nacht (120 s) costs 16 units from the start at which
// the second unit is seen at 02:00:00 (01:59:35) until the unit at 1680 s
// would be seen in Freizeit (04:32:00); Mondschein (25 s) 73, Freizeit
// (20 s) 91, Nachmittag (12.5 s) 145.
TEST(CheapestStarts, HandWorkedSpansForFern) {
  const ScopedGermanTime german;
  const auto at = [](int month, int day, int hour, int minute, int second) {
    return LocalTime(1996, month, day, hour, minute, second);
  };
  const SpanCase cases[] = {
      {"a workday afternoon, a week",
       at(2, 5, 14, 0, 0), at(2, 12, 14, 0, 0), {}, 145,
       {{at(2, 6, 1, 59, 35), at(2, 6, 4, 31, 59), 16}, {at(2, 7, 1, 59, 35), at(2, 7, 4, 31, 59), 16},
        {at(2, 8, 1, 59, 35), at(2, 8, 4, 31, 59), 16}, {at(2, 9, 1, 59, 35), at(2, 9, 4, 31, 59), 16},
        {at(2, 12, 1, 59, 35), at(2, 12, 4, 31, 59), 16}},
       {{at(2, 5, 17, 59, 35), at(2, 5, 20, 30, 19), 91}, {at(2, 5, 20, 58, 40), at(2, 6, 1, 30, 24), 73}},
       {}},
      // Good Friday is charged as a Sunday: no Nacht that morning, and a
      // start after midnight keeps Mondschein until 05:00.
      {"Maundy Thursday to Saturday",
       at(4, 4, 14, 0, 0), at(4, 6, 14, 0, 0), {}, 145,
       {{at(4, 4, 20, 58, 40), at(4, 5, 4, 31, 39), 73}, {at(4, 5, 20, 58, 40), at(4, 6, 4, 31, 39), 73}},
       {{at(4, 4, 17, 59, 35), at(4, 4, 20, 30, 19), 91}},
       {tariff::Holiday::Karfreitag}},
      {"Maundy Thursday to Saturday, the workday schedule chosen",
       at(4, 4, 14, 0, 0), at(4, 6, 14, 0, 0), tariff::DayKind::Workday, 145,
       {{at(4, 5, 1, 59, 35), at(4, 5, 4, 31, 59), 16}, {at(4, 6, 1, 59, 35), at(4, 6, 4, 31, 59), 16}},
       {{at(4, 4, 17, 59, 35), at(4, 4, 20, 30, 19), 91}, {at(4, 4, 20, 58, 40), at(4, 5, 1, 30, 24), 73}},
       {}},
      // The weekend's Freizeit, then Monday's Nacht.
      {"a Saturday afternoon to Monday",
       at(2, 10, 14, 0, 0), at(2, 12, 14, 0, 0), {}, 91,
       {{at(2, 12, 1, 59, 35), at(2, 12, 4, 31, 59), 16}},
       {{at(2, 10, 20, 58, 40), at(2, 11, 4, 31, 39), 73}},
       {}},
      // The clocks skip 02:00 to 03:00: Nacht is two hours long, and the
      // second unit of a start at 01:59:35 is seen at 03:00:00.
      {"into summer time, the workday schedule chosen",
       at(3, 30, 14, 0, 0), at(3, 31, 12, 0, 0), tariff::DayKind::Workday, 145,
       {{at(3, 31, 1, 59, 35), at(3, 31, 4, 31, 59), 16}},
       {{at(3, 30, 17, 59, 35), at(3, 30, 20, 30, 19), 91}, {at(3, 30, 20, 58, 40), at(3, 31, 1, 30, 24), 73}},
       {}},
  };
  for (const SpanCase& c : cases) {
    SCOPED_TRACE(c.what);
    const CheapestStarts found = FindCheapestStarts(kTariff, c.from, c.until, 30, tariff::TariffZone::Fern, c.chosen);
    ASSERT_EQ(found.zones.size(), 1U);
    const ZoneStarts& fern = found.zones[0];
    EXPECT_EQ(fern.at_once.units, c.at_once);
    EXPECT_EQ(Runs(fern.cheapest_runs), c.cheapest);
    EXPECT_EQ(Runs(fern.sooner), c.sooner);
    std::vector<tariff::Holiday> holidays;
    for (const HolidayInSpan& day : found.holidays) holidays.push_back(day.holiday);
    EXPECT_EQ(holidays, c.holidays);
  }
}

// Starting at once may be the cheapest: nothing is saved, and nothing
// comes sooner.
TEST(CheapestStarts, AtOnceIsTheCheapest) {
  const ScopedGermanTime german;
  const std::time_t from = LocalTime(1996, 2, 6, 3, 0, 0);
  const CheapestStarts found = FindCheapestStarts(kTariff, from, from + 3600, 30, {}, {});
  ASSERT_EQ(found.zones.size(), 4U);
  for (const ZoneStarts& zone : found.zones) {
    EXPECT_EQ(zone.cheapest, zone.at_once);
    EXPECT_EQ(zone.cheapest_runs.front().first, from);
    EXPECT_TRUE(zone.sooner.empty());
  }
}

TEST(CheapestReport, TheTextOfAWorkdayAfternoon) {
  const ScopedGermanTime german;
  const CheapestStarts found = FindCheapestStarts(kTariff, LocalTime(1996, 2, 5, 14, 0, 0),
                                                  LocalTime(1996, 2, 12, 14, 0, 0), 30, tariff::TariffZone::Fern, {});
  std::ostringstream out;
  PrintCheapestReport(out, kTariff, found, kPipe);
  EXPECT_EQ(out.str(), test_support::ReadTextFixture("cheapest_fern_workday_afternoon.txt"));
}

// Of the hour the clocks show twice, each start names its pass, and the
// hour they skip has none; a holiday of the span has a line of its own.
TEST(CheapestReport, TheRepeatedHourAndAHolidayAreNamed) {
  const ScopedGermanTime german;
  const struct {
    const char* what;
    std::time_t from, until;
    tariff::TariffZone zone;
    std::optional<tariff::DayKind> chosen;
    std::vector<std::string> holds;  // each somewhere in the report
    std::vector<std::string> lacks;  // each nowhere in it
  } cases[] = {
      {"the repeated hour", LocalTime(1996, 10, 27, 1, 0, 0), LocalTime(1996, 10, 27, 2, 30, 0, 0),
       tariff::TariffZone::Fern, tariff::DayKind::Workday,
       {"Beginn ab So 27.10.1996 01:00 Uhr bis So 27.10.1996 02:30 Uhr MEZ\n",
        "\n  am günstigsten       16     1.92  So 27.10. 01:59:35 bis 02:30:00 MEZ\n",
        "\nWerktagstarif für jeden Beginn\n"},
       {}},
      // The hour the clocks skip is never offered: 01:59:59 is followed by
      // 03:00:00.
      {"the skipped hour", LocalTime(1996, 3, 31, 1, 0, 0), LocalTime(1996, 3, 31, 4, 0, 0),
       tariff::TariffZone::Fern, tariff::DayKind::Workday,
       {"\n  am günstigsten       16     1.92  So 31.03. 01:59:35 bis 04:00:00\n"},
       {" 02:"}},
      {"Good Friday", LocalTime(1996, 4, 4, 14, 0, 0), LocalTime(1996, 4, 6, 14, 0, 0),
       tariff::TariffZone::City, std::nullopt,
       {"\nFr 05.04.1996 Feiertag (Karfreitag): Wochenendtarif\n"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ostringstream out;
    PrintCheapestReport(out, kTariff, FindCheapestStarts(kTariff, c.from, c.until, 30, c.zone, c.chosen),
                        kPipe);
    for (const std::string& text : c.holds) {
      EXPECT_NE(out.str().find(text), std::string::npos) << text << "\n" << out.str();
    }
    for (const std::string& text : c.lacks) {
      EXPECT_EQ(out.str().find(text), std::string::npos) << text << "\n" << out.str();
    }
  }
}

TEST(CheapestReport, JsonHoldsEveryRunWithItsOffset) {
  const ScopedGermanTime german;
  const CheapestStarts found = FindCheapestStarts(kTariff, LocalTime(1996, 2, 5, 14, 0, 0),
                                                  LocalTime(1996, 2, 12, 14, 0, 0), 30, {}, {});
  std::ostringstream out;
  PrintCheapestJson(out, kTariff, found);
  const text::Json json = text::Json::parse(out.str());
  EXPECT_EQ(json["beginn"], "1996-02-05T14:00:00+01:00");
  EXPECT_EQ(json["bis"], "1996-02-12T14:00:00+01:00");
  EXPECT_EQ(json["minuten"], 30);
  EXPECT_FALSE(json.contains("tagesart"));
  ASSERT_EQ(json["zonen"].size(), 4U);
  const text::Json& fern = json["zonen"]["Fern"];
  EXPECT_EQ(
      fern["sofort"],
      text::Json::parse(R"({"ab": "1996-02-05T14:00:00+01:00", "einheiten": 145, "dm": 17.4})"));
  ASSERT_EQ(fern["am_guenstigsten"].size(), 5U);
  EXPECT_EQ(fern["am_guenstigsten"][0], text::Json::parse(R"({"ab": "1996-02-06T01:59:35+01:00",
      "bis": "1996-02-06T04:31:59+01:00", "einheiten": 16, "dm": 1.92})"));
  EXPECT_EQ(fern["ersparnis_dm"], 15.48);
  EXPECT_EQ(fern["frueher"].size(), 2U);
  // City's Mondschein and Nacht cost the same: every night of the week.
  EXPECT_EQ(json["zonen"]["City"]["am_guenstigsten"].size(), 7U);
  EXPECT_EQ(json["hinweise"],
            text::Json::parse(R"(["Tarif der Deutschen Telekom vom 01.01.1996"])"));
}

}  // namespace
}  // namespace answers
