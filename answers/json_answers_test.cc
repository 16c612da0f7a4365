// Tests of --print --json and --call --json, parsed back: the figures of
// the worked call across 18:00 and of the day's table.
#include "answers/json_answers.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "answers/call_planning.h"
#include "dates/local_date_time.h"
#include "testing/german_time.h"
#include "testing/test_clock.h"

namespace answers {
namespace {

using test_support::ScopedGermanTime;

constexpr const tariff::Tariff& kTariff = tariff::kTariff1996;

TEST(JsonAnswers, APlannedCallAcrossSixPm) {
  const ScopedGermanTime german;
  // No offset is given: 17:55 comes only once on this day, so the local time alone settles the
  // moment.
  const base::Result<std::time_t> start = dates::PointInTime({{1996, 2, 5}, 17, 55, 0});
  ASSERT_TRUE(start.ok());
  std::ostringstream out;
  PrintCallJson(out, kTariff, ReportPlannedCall(kTariff, *start, 25, tariff::DayKind::Workday));
  const nlohmann::json json = nlohmann::json::parse(out.str());
  EXPECT_EQ(json.at("beginn"), "1996-02-05T17:55:00+01:00");
  EXPECT_EQ(json.at("ende"), "1996-02-05T18:20:00+01:00");
  EXPECT_EQ(json.at("minuten"), 25);
  EXPECT_EQ(json.at("tagesart"), "Werktag");
  const nlohmann::json& periods = json.at("tarifzeiten");
  // Five minutes fall before 18:00 and twenty after it, which makes one stretch for each period.
  ASSERT_EQ(periods.size(), 2u);
  EXPECT_EQ(periods[0].at("tarifzeit"), "Nachmittag");
  EXPECT_EQ(periods[1].at("ab"), "1996-02-05T18:00:00+01:00");
  EXPECT_EQ(periods[1].at("tarifzeit"), "Freizeit");
  // Comparing the whole object also fails on a missing, extra or misspelt zone. The halves are
  // exact as doubles, so plain equality holds.
  EXPECT_EQ(periods[1].at("sekunden_je_einheit"),
            (nlohmann::json{{"City", 150.0}, {"Region 50", 45.0}, {"Region 200", 21.5}, {"Fern", 20.0}}));
  // The figures of the text answer (README): 12, 37, 79 and 85 units.
  const nlohmann::json& zones = json.at("zonen");
  // City by hand: units begin at 0, 90, 180 and 270 s. The one at 270 s keeps its 90 s across
  // 18:00, and from 360 s on they come every 150 s up to 1410 s, eight more, 12 in all.
  EXPECT_EQ(zones.at("City"), (nlohmann::json{{"einheiten", 12}, {"dm", 1.44}}));
  EXPECT_EQ(zones.at("Region 50").at("einheiten"), 37);
  EXPECT_EQ(zones.at("Region 200").at("einheiten"), 79);
  // Fern by hand: 24 units at 12.5 s fill the 300 s before 18:00. From there one comes every 20 s
  // up to 1500 s, and the one due at the very end counts too: 61 more, 85 in all.
  EXPECT_EQ(zones.at("Fern"), (nlohmann::json{{"einheiten", 85}, {"dm", 10.2}}));
}

// A call of 30 minutes from 02:45 summer time ends at 02:15 winter time;
// the offsets tell the moments apart.
TEST(JsonAnswers, MomentsCarryTheirOffset) {
  const ScopedGermanTime german;
  // The clocks show 02:45 twice this night; the offset of 7200 s picks the first pass, 00:45 UTC.
  // Thirty minutes later it is 01:15 UTC, which is 02:15 at +01:00.
  const base::Result<std::time_t> start = dates::PointInTime({{1996, 10, 27}, 2, 45, 0, 7200});
  ASSERT_TRUE(start.ok());
  std::ostringstream out;
  PrintCallJson(out, kTariff, ReportPlannedCall(kTariff, *start, 30, tariff::DayKind::Weekend));
  const nlohmann::json json = nlohmann::json::parse(out.str());
  EXPECT_EQ(json.at("beginn"), "1996-10-27T02:45:00+02:00");
  // The end reads earlier on the clock than the beginning; only the offsets show that it comes
  // later.
  EXPECT_EQ(json.at("ende"), "1996-10-27T02:15:00+01:00");
  EXPECT_EQ(json.at("tarifzeiten").at(0).at("ab"), "1996-10-27T02:45:00+02:00");
}

TEST(JsonAnswers, TheDaysTable) {
  std::ostringstream out;
  // The reading's time is packed as HHMMSS, so 103000 is 10:30:00. The table writes clock times
  // without an offset, and the test sets no time zone.
  PrintTariffJson(out, kTariff,
                  tariff::MakeDayTable(kTariff, tariff::DayKind::Workday,
                                       test_support::ReadingAt(1996, 2, 5, 103000)),
                  std::nullopt);
  const nlohmann::json json = nlohmann::json::parse(out.str());
  EXPECT_EQ(json.at("datum"), "1996-02-05");
  EXPECT_EQ(json.at("uhrzeit"), "10:30:00");
  EXPECT_EQ(json.at("tagesart"), "Werktag");
  const nlohmann::json& columns = json.at("tarifzeiten");
  ASSERT_EQ(columns.size(), 7u);
  EXPECT_EQ(columns[0].at("beginn"), "00:00:00");
  EXPECT_EQ(columns[6].at("ende"), "24:00:00");
  // Counting over all columns catches both a table with no period in force and one with two.
  int in_force = 0;
  for (const nlohmann::json& column : columns) in_force += column.at("gilt").get<bool>() ? 1 : 0;
  EXPECT_EQ(in_force, 1);
  const nlohmann::json& morning = columns[3];
  EXPECT_EQ(morning.at("tarifzeit"), "Vormittag");
  EXPECT_TRUE(morning.at("gilt").get<bool>());
  EXPECT_EQ(morning.at("sekunden_je_einheit").at("Fern"), 11.5);
  // A minute of Fern at 11.5 s a unit: 6 units, 0.72 DM; 45 minutes 235.
  const nlohmann::json& costs = morning.at("kosten");
  ASSERT_EQ(costs.size(), tariff::kCostLengths);
  EXPECT_EQ(costs[0].at("minuten"), 1);
  // Units begin at 0, 11.5, 23, 34.5, 46 and 57.5 s, six within the minute, at 12 pfennig each.
  EXPECT_EQ(costs[0].at("zonen").at("Fern"), (nlohmann::json{{"einheiten", 6}, {"dm", 0.72}}));
  EXPECT_EQ(costs[5].at("minuten"), 45);
  // 2700 s hold 234 full intervals of 11.5 s; the unit begun after them makes 235.
  EXPECT_EQ(costs[5].at("zonen").at("Fern").at("einheiten"), 235);
}

}  // namespace
}  // namespace answers
