// What the answers write of a moment reads back as that moment: random
// moments of 1850 to 2100 in the time zone of Germany, many of them at a
// change of the clocks, written as --call writes its start and its end
// (with the zone in a repeated hour), as JSON writes them, as a bill's
// table and --print --json write them (without a zone: the first pass),
// and as --print's head writes the date, and each read by --at.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "answers/call_planning.h"
#include "answers/call_report.h"
#include "answers/json_answers.h"
#include "dates/at_time.h"
#include "dates/day_names.h"
#include "dates/iso_date_time.h"
#include "dates/zone_rules.h"
#include "testing/german_time.h"

namespace answers {
namespace {

constexpr const char* kZone = "Europe/Berlin";

// The text between `before` and `after` in `text`.
std::string Between(const std::string& text, const std::string& before, const std::string& after) {
  const size_t from = text.find(before) + before.size();
  return text.substr(from, text.find(after, from) - from);
}

// The first point at which the wall clock shows `t`'s date and time.
std::time_t FirstPass(const dates::LocalDateTime& t) {
  dates::LocalDateTime unzoned = t;
  unzoned.utc_offset = std::nullopt;
  return dates::PointInTime(unzoned).value();
}

TEST(ReadBack, EveryMomentAsTheAnswersWriteIt) {
  if (!std::filesystem::exists(std::string("/usr/share/zoneinfo/") + kZone)) {
    GTEST_SKIP() << "the zone database has no " << kZone;
  }
  const test_support::ScopedTimeZone zone(kZone);
  const std::shared_ptr<const dates::ZoneRules> rules = dates::ZoneRules::Current();
  std::mt19937 rnd(1893);
  const int64_t from = -3'786'825'600, to = 4'133'980'800;  // 1850 to 2100
  for (int i = 0; i < 3000; ++i) {
    std::time_t t = std::uniform_int_distribution<int64_t>(from, to)(rnd);
    if (i % 2 == 0) {
      // Within an hour of a change.
      t = rules->SteadyAround(t).value().to + std::uniform_int_distribution<int64_t>(-3600, 3600)(rnd);
    }
    if (i % 3 == 0) t -= t % 60;  // whole minutes, written without seconds
    const dates::LocalDateTime local = dates::LocalDateTimeAt(t);
    SCOPED_TRACE(dates::IsoDateTime(local));

    // --call: "ab Mo 05.02.1996 17:55:30 Uhr MEZ, Ende 17:56:30 Uhr MEZ".
    const CallReport report = ReportPlannedCall(tariff::kTariff1996, t, 1, tariff::DayKind::Workday);
    std::ostringstream call;
    PrintCallReport(call, tariff::kTariff1996, report, text::TextStyle{});
    const std::string head = call.str().substr(0, call.str().find('\n'));
    const std::string start_text = Between(head, " ab ", ", Ende ");
    const std::string end_text = head.substr(head.find(", Ende ") + 7);
    EXPECT_EQ(dates::ParseAtTime(start_text, t).value(), t) << start_text;
    EXPECT_EQ(dates::ParseAtTime(end_text, t).value(), t + 60) << end_text;

    // --call --json: "beginn" and "ende" with their offsets.
    std::ostringstream json;
    PrintCallJson(json, tariff::kTariff1996, report);
    const nlohmann::json parsed = nlohmann::json::parse(json.str());
    EXPECT_EQ(dates::ParseAtTime(parsed.at("beginn").get<std::string>(), t).value(), t);
    EXPECT_EQ(dates::ParseAtTime(parsed.at("ende").get<std::string>(), t).value(), t + 60);

    // The bill's table and --print --json ("datum", "uhrzeit"): no zone.
    const dates::Date date{static_cast<uint16_t>(local.year), static_cast<uint16_t>(local.month),
                           static_cast<uint16_t>(local.day),
                           static_cast<uint16_t>(dates::DayOfWeek(local))};
    const std::string table =
        dates::DateText(local) + " " + dates::FormatHourMinuteSecond(dates::TimeOfDay(local));
    EXPECT_EQ(dates::ParseAtTime(table, t).value(), FirstPass(local)) << table;
    const std::string iso = dates::IsoDate(date) + " " + dates::IsoTime(dates::TimeOfDay(local));
    EXPECT_EQ(dates::ParseAtTime(iso, t).value(), FirstPass(local)) << iso;

    // --print's head: "Mo 05.02.96" and "17:55 Uhr", for the years that
    // two digits name.
    if (local.year >= 1969 && local.year <= 2068) {
      dates::LocalDateTime minute = local;
      minute.second = 0;
      const std::string print = std::string(dates::DayAbbreviation(dates::DayOfWeek(local))) + " " +
                                dates::DateText(local).substr(0, 6) +
                                dates::DateText(local).substr(8) + " " +
                                dates::FormatHourMinute(dates::TimeOfDay(local)) + " Uhr";
      EXPECT_EQ(dates::ParseAtTime(print, t).value(), FirstPass(minute)) << print;
    }
  }
}

}  // namespace
}  // namespace answers
