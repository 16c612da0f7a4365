// What the answers write of a moment reads back as that moment: random
// moments of 1850 to 2100 in the time zone of Germany, many of them at a
// change of the clocks, written as --call writes its start and its end
// (with the zone in a repeated hour), as JSON writes them, as a bill's
// table and --print --json write them (without a zone: the first pass),
// and as --print's head writes the date, and each read by --at. The starts
// that --cheapest writes without their year read back as --until does,
// from the first start of the span: every run of random spans, spans
// starting in the hour that summer time repeats, and runs anywhere in a
// span of a year, the last day's early hours included.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "answers/call_planning.h"
#include "answers/call_report.h"
#include "answers/cheapest_report.h"
#include "answers/cheapest_starts.h"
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
    const dates::CalendarDay& date = local.date;
    const std::string table =
        dates::DateText(date) + " " + dates::FormatHourMinuteSecond(dates::TimeOfDay(local));
    EXPECT_EQ(dates::ParseAtTime(table, t).value(), FirstPass(local)) << table;
    const std::string iso = dates::IsoDate(date) + " " + dates::IsoTime(dates::TimeOfDay(local));
    EXPECT_EQ(dates::ParseAtTime(iso, t).value(), FirstPass(local)) << iso;

    // --print's head: "Mo 05.02.96" and "17:55 Uhr", for the years that
    // two digits name.
    if (date.year >= 1969 && date.year <= 2068) {
      dates::LocalDateTime minute = local;
      minute.second = 0;
      const std::string print = std::string(dates::DayAbbreviation(dates::DayOfWeek(date))) + " " +
                                dates::DateText(date).substr(0, 6) +
                                dates::DateText(date).substr(8) + " " +
                                dates::FormatHourMinute(dates::TimeOfDay(local)) + " Uhr";
      EXPECT_EQ(dates::ParseAtTime(print, t).value(), FirstPass(minute)) << print;
    }
  }
}

// Each run of --cheapest's text, in the order written: the start at once,
// then per zone the cheapest shown and the sooner ones.
std::vector<tariff::StartRun> RunsAsWritten(const CheapestStarts& starts) {
  std::vector<tariff::StartRun> runs;
  for (const ZoneStarts& zone : starts.zones) {
    runs.push_back({starts.from, starts.from, zone.at_once});
    for (size_t i = 0; i < zone.cheapest_runs.size() && i < kShownCheapestRuns; ++i) {
      runs.push_back(zone.cheapest_runs[i]);
    }
    runs.insert(runs.end(), zone.sooner.begin(), zone.sooner.end());
  }
  return runs;
}

// Reads every run that the text of `starts` writes back: its first start
// as --until from the span's first start, and its last one so too where
// it has its date, else as a time on the day of the first. Returns the
// text, for the caller to look into.
std::string ExpectRunsReadBack(const CheapestStarts& starts) {
  std::ostringstream out;
  PrintCheapestReport(out, tariff::kTariff1996, starts, text::TextStyle{});
  const std::string text = out.str();
  SCOPED_TRACE(text);
  // "Di 06.02. 01:59:35", a zone after it in a repeated hour ("+03:00"
  // where double summer time ended), and then, on the same line or the
  // next, "bis" and the last start.
  const std::string time = "\\d\\d:\\d\\d:\\d\\d(?: MESZ| MEZ| [+-]\\d\\d:\\d\\d)?";
  const std::string start = "(?:Mo|Di|Mi|Do|Fr|Sa|So) \\d\\d\\.\\d\\d\\. " + time;
  const std::regex run("(" + start + ")(?:\\s+bis ((" + start + ")|" + time + "))?");
  const std::vector<tariff::StartRun> expected = RunsAsWritten(starts);
  size_t n = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), run); it != std::sregex_iterator(); ++it, ++n) {
    const std::smatch& written = *it;
    if (n >= expected.size()) break;
    const tariff::StartRun& wanted = expected[n];
    EXPECT_EQ(dates::ParseAtTime(written.str(1), starts.from).value(), wanted.first) << written.str(1);
    EXPECT_EQ(written[2].matched, wanted.last != wanted.first) << written.str(0);
    if (!written[2].matched) continue;
    const std::time_t day_of_last = written[3].matched ? starts.from : wanted.first;
    EXPECT_EQ(dates::ParseAtTime(written.str(2), day_of_last).value(), wanted.last) << written.str(2);
  }
  EXPECT_EQ(n, expected.size());
  return text;
}

TEST(ReadBack, EveryStartOfCheapestAsUntil) {
  if (!std::filesystem::exists(std::string("/usr/share/zoneinfo/") + kZone)) {
    GTEST_SKIP() << "the zone database has no " << kZone;
  }
  const test_support::ScopedTimeZone zone(kZone);
  const std::shared_ptr<const dates::ZoneRules> rules = dates::ZoneRules::Current();
  std::mt19937 rnd(1996);
  const auto random = [&](int64_t from, int64_t to) {
    return std::uniform_int_distribution<int64_t>(from, to)(rnd);
  };

  // Spans of up to ten days from 1900 to 2090, half of them starting
  // within a day of a change of the clocks.
  for (int i = 0; i < 200; ++i) {
    std::time_t from = random(-2'208'988'800, 3'818'448'000);
    if (i % 2 == 0) from = rules->SteadyAround(from).value().to + random(-86'400, 3600);
    const std::time_t until = from + random(0, 10 * 86'400);
    SCOPED_TRACE(dates::IsoDateTime(dates::LocalDateTimeAt(from)));
    ExpectRunsReadBack(FindCheapestStarts(tariff::kTariff1996, from, until,
                                          static_cast<int32_t>(random(1, 1440)), {}, {}));
  }

  // From 02:30 of 27 October 1996, the first pass and the second.
  for (const auto& [from, zone_name] : {std::pair{std::time_t{846376200}, " MESZ"},
                                        std::pair{std::time_t{846379800}, " MEZ"}}) {
    const std::string text = ExpectRunsReadBack(
        FindCheapestStarts(tariff::kTariff1996, from, from + 86'400, 30, {}, {}));
    EXPECT_NE(text.find("So 27.10. 02:30:00" + std::string(zone_name) + "\n"), std::string::npos) << text;
  }

  // A year from a random start, the longest span --until allows: runs
  // anywhere in it, some on its last day before the time of the start,
  // the date that a year on has the same day and month as the start's.
  for (int i = 0; i < 200; ++i) {
    const std::time_t from = random(-2'208'988'800, 3'818'448'000);
    dates::LocalDateTime year_on = dates::LocalDateTimeAt(from);
    ++year_on.date.year;
    year_on.utc_offset = std::nullopt;
    const base::Result<std::time_t> last = dates::PointInTime(year_on);
    if (!last) continue;  // 29 February, or a time skipped a year on
    SCOPED_TRACE(dates::IsoDateTime(dates::LocalDateTimeAt(from)));
    CheapestStarts starts;
    starts.minutes = 30;
    starts.from = from;
    starts.until = *last;
    ZoneStarts runs;
    for (int j = 0; j < 6; ++j) {
      const std::time_t first = j < 2 ? *last - random(0, 86'400) : random(from, *last);
      runs.sooner.push_back({first, std::min<std::time_t>(*last, first + random(0, 3 * 86'400)), {}});
    }
    starts.zones.push_back(runs);
    ExpectRunsReadBack(starts);
  }
}

}  // namespace
}  // namespace answers
