// Each line of a bill is priced by itself: random lines of every year from
// 1850 to 2100 in the time zone of Germany, many of them at a change of the
// clocks, give the same answer alone, all in one bill, in another order,
// and on one thread or on many, and each start the bill writes reads back
// as itself. Then the repeated and skipped hours of double summer time and
// of the end of local mean time, each by hand, in every order.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bill/bill.h"
#include "bill/text_source_for_tests.h"
#include "dates/zone_rules.h"
#include "testing/german_time.h"
#include "testing/scoped_locale.h"

namespace bill {
namespace {

constexpr const char* kZone = "Europe/Berlin";

struct Answer {
  int status = -1;
  std::string out, errors;
};

Answer Price(const std::string& text, BillPieces pieces) {
  TextSource source(text, 1 << 16, false);
  std::ostringstream out, errors;
  const BillOutput output{wording::AnswerFormat::Json, text::TextStyle{}, "UTF-8"};
  Answer answer;
  answer.status = PriceBill(source, "", tariff::kTariff1996, output, out, errors, pieces);
  answer.out = out.str();
  answer.errors = errors.str();
  return answer;
}

// The answer of each line of the bill by its line number: its JSON row or
// its message, the line number taken out.
std::map<int64_t, std::string> AnswersByLine(const Answer& answer) {
  std::map<int64_t, std::string> by_line;
  std::istringstream out(answer.out);
  for (std::string row; std::getline(out, row);) {
    constexpr std::string_view kLine = "{\"zeile\":";
    // The comma between two calls begins the later one's line.
    if (row.starts_with(",")) row.erase(0, 1);
    if (!row.starts_with(kLine)) continue;
    const size_t end = row.find(',');
    const int64_t line = std::stoll(row.substr(kLine.size(), end - kLine.size()));
    by_line[line] = row.substr(end);
  }
  std::istringstream errors(answer.errors);
  for (std::string message; std::getline(errors, message);) {
    constexpr std::string_view kLine = "taktuhr: Zeile ";
    if (!message.starts_with(kLine)) continue;
    const size_t end = message.find(':', kLine.size());
    by_line[std::stoll(message.substr(kLine.size(), end - kLine.size()))] = message.substr(end);
  }
  return by_line;
}

// "DD.MM.YYYY HH:MM:SS" of seconds since 1970 on the wall clock.
std::string WallClockText(int64_t local) {
  const int64_t days = dates::FloorDiv(local, 86'400);
  const int64_t second = dates::FloorMod(local, 86'400);
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
  char text[32];
  std::snprintf(text, sizeof text, "%02u.%02u.%04d %02d:%02d:%02d",
                static_cast<unsigned>(date.day()), static_cast<unsigned>(date.month()),
                static_cast<int>(date.year()), static_cast<int>(second / 3600),
                static_cast<int>(second / 60 % 60), static_cast<int>(second % 60));
  return text;
}

// Random calls of 1850 to 2100, half of them within two hours of a change
// of the wall clock's offset, with and without an offset of every kind.
std::vector<std::string> RandomLines(size_t count, uint32_t seed) {
  const std::shared_ptr<const dates::ZoneRules> rules = dates::ZoneRules::Current();
  std::mt19937 rnd(seed);
  const int64_t from = -3'786'825'600;  // 1850-01-01
  const int64_t to = 4'133'980'800;     // 2101-01-01
  const char* const suffixes[] = {"",      "",         "",     " MEZ",      " MESZ", " +03:00",
                                  "+01:00", " Z",      " Uhr", " Uhr MESZ", " +00:53:28"};
  const char* const zones[] = {"City", "Region 50", "Region 200", "Fern"};
  std::vector<std::string> lines;
  while (lines.size() < count) {
    const int64_t t = std::uniform_int_distribution<int64_t>(from, to)(rnd);
    const std::optional<int32_t> offset = rules->OffsetAt(t);
    if (!offset) continue;
    int64_t local = t + *offset;
    if (rnd() % 2 == 0) {
      const std::optional<dates::ZoneRules::Steady> steady = rules->SteadyAround(t);
      if (!steady) continue;
      local = steady->to + *offset + std::uniform_int_distribution<int64_t>(-7200, 7200)(rnd);
    }
    lines.push_back(WallClockText(local) + suffixes[rnd() % std::size(suffixes)] + ";" +
                    std::to_string(rnd() % 40'000) + ";" + zones[rnd() % std::size(zones)]);
  }
  return lines;
}

std::string BillOf(const std::vector<std::string>& lines) {
  std::string bill = "Beginn;Dauer;Zone\n";
  for (const std::string& line : lines) bill += line + "\n";
  return bill;
}

// The zone database's Germany, which knows every change since 1893.
class BillAloneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(std::string("/usr/share/zoneinfo/") + kZone)) {
      GTEST_SKIP() << "the zone database has no " << kZone;
    }
  }

 private:
  const test_support::ScopedTimeZone zone_{kZone};
  const test_support::ScopedLocale locale_{"C.UTF-8"};
};

TEST_F(BillAloneTest, EachLineAnswersAloneInAnyOrderOnAnyThreads) {
  const std::vector<std::string> lines = RandomLines(1500, 1945);
  std::vector<std::string> alone;
  size_t priced = 0, refused = 0;
  for (const std::string& line : lines) {
    const std::map<int64_t, std::string> answer = AnswersByLine(Price(BillOf({line}), BillPieces{0}));
    ASSERT_EQ(answer.size(), 1u) << line;
    alone.push_back(answer.begin()->second);
    (alone.back().starts_with(":") ? refused : priced) += 1;
  }
  // Both kinds, many of each.
  EXPECT_GT(priced, 300u);
  EXPECT_GT(refused, 300u);

  const Answer one = Price(BillOf(lines), BillPieces{0});
  const std::map<int64_t, std::string> together = AnswersByLine(one);
  ASSERT_EQ(together.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(together.at(static_cast<int64_t>(i) + 2), alone[i]) << lines[i];
  }
  // What the bill writes of each start reads back as the same start: its
  // "beginn" as a Beginn prices to the same row.
  std::vector<std::string> written;
  std::vector<std::string> rows;
  for (const auto& [line, row] : together) {
    if (row.starts_with(":")) continue;
    const nlohmann::json call = nlohmann::json::parse("{" + row.substr(1));
    written.push_back(call.at("beginn").get<std::string>() + ";" +
                      std::to_string(call.at("dauer").get<int>()) + ";" +
                      call.at("zone").get<std::string>());
    rows.push_back(row);
  }
  const std::map<int64_t, std::string> again = AnswersByLine(Price(BillOf(written), BillPieces{0}));
  ASSERT_EQ(again.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(again.at(static_cast<int64_t>(i) + 2), rows[i]) << written[i];
  }

  const Answer many = Price(BillOf(lines), BillPieces{4, 2048, 16});
  EXPECT_EQ(many.out, one.out);
  EXPECT_EQ(many.errors, one.errors);
  EXPECT_EQ(many.status, one.status);

  std::vector<size_t> order(lines.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(1947));
  std::vector<std::string> shuffled;
  for (const size_t i : order) shuffled.push_back(lines[i]);
  for (const BillPieces pieces : {BillPieces{0}, BillPieces{3, 1024, 8}}) {
    const std::map<int64_t, std::string> answers = AnswersByLine(Price(BillOf(shuffled), pieces));
    ASSERT_EQ(answers.size(), lines.size());
    for (size_t k = 0; k < order.size(); ++k) {
      EXPECT_EQ(answers.at(static_cast<int64_t>(k) + 2), alone[order[k]]) << shuffled[k];
    }
  }
}

// The double summer time of 1945 and 1947 (+03:00 back to +02:00) repeats
// 02:00 to 02:59; its first pass is taken without a zone, every offset in
// force at that time can be named, and no line changes another's answer.
TEST_F(BillAloneTest, TheRepeatedHoursOfDoubleSummerTime) {
  const struct {
    const char* line;
    const char* answer;  // the row from "beginn" to "einheiten", or the message
  } cases[] = {
      {"24.09.1945 02:00:00;37647;Region 50",
       ",\"beginn\":\"1945-09-24T02:00:00+03:00\",\"dauer\":37647,\"zone\":\"Region 50\","
       "\"tagesart\":\"Werktag\",\"einheiten\":781"},
      {"24.09.1945 02:30 +03:00;60;Fern",
       ",\"beginn\":\"1945-09-24T02:30:00+03:00\",\"dauer\":60,\"zone\":\"Fern\","
       "\"tagesart\":\"Werktag\",\"einheiten\":1"},
      {"24.09.1945 02:30 MESZ;60;Fern",
       ",\"beginn\":\"1945-09-24T02:30:00+02:00\",\"dauer\":60,\"zone\":\"Fern\","
       "\"tagesart\":\"Werktag\",\"einheiten\":1"},
      {"24.09.1945 02:30 MEZ;60;Fern",
       ": Beginn \"24.09.1945 02:30 MEZ\": zu dieser Zeit gilt +03:00 oder MESZ (+02:00), nicht "
       "MEZ (+01:00)"},
      {"29.06.1947 02:15;60;Fern",
       ",\"beginn\":\"1947-06-29T02:15:00+03:00\",\"dauer\":60,\"zone\":\"Fern\","
       "\"tagesart\":\"Wochenende\",\"einheiten\":3"},
      {"24.05.1945 02:30;60;Fern",
       ": Beginn \"24.05.1945 02:30\": diese Uhrzeit gibt es an dem Tag nicht (Beginn der "
       "Sommerzeit)"},
      // Local mean time gave way to MEZ on 01.04.1893: 00:00 became 00:06:32.
      {"01.04.1893 00:03;60;Fern",
       ": Beginn \"01.04.1893 00:03\": diese Uhrzeit gibt es an dem Tag nicht (keine gültige "
       "Uhrzeit in dieser Zeitzone)"},
      {"31.03.1893 23:59:59 +00:53:28;60;Fern",
       ",\"beginn\":\"1893-03-31T23:59:59+00:53:28\",\"dauer\":60,\"zone\":\"Fern\","
       "\"tagesart\":\"Wochenende\",\"feiertag\":\"Karfreitag\",\"einheiten\":3"},
  };
  std::vector<std::string> lines;
  for (const auto& c : cases) lines.push_back(c.line);
  // Each order of the lines: forwards, backwards, and each line first.
  std::vector<std::vector<std::string>> orders = {lines, {lines.rbegin(), lines.rend()}};
  for (size_t i = 0; i < lines.size(); ++i) {
    std::vector<std::string> first = lines;
    std::rotate(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(i), first.end());
    orders.push_back(first);
  }
  for (const std::vector<std::string>& order : orders) {
    const std::map<int64_t, std::string> answers = AnswersByLine(Price(BillOf(order), BillPieces{0}));
    for (size_t k = 0; k < order.size(); ++k) {
      const auto expected = std::find_if(std::begin(cases), std::end(cases),
                                         [&](const auto& c) { return order[k] == c.line; });
      const std::string& answer = answers.at(static_cast<int64_t>(k) + 2);
      EXPECT_EQ(answer.substr(0, std::string(expected->answer).size()), expected->answer) << order[k];
    }
  }
}

}  // namespace
}  // namespace bill
