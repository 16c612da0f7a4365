// Tests of the planned call: one table of hand-worked calls drives both the
// planner and the unit meters run second by second as the stopwatch runs
// them; the layout is checked on a report built by hand, whole against a
// fixture in answers/testdata/.
#include "answers/call_report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "answers/call_planning.h"
#include "dates/local_date_time.h"
#include "tariff/charges.h"
#include "tariff/schedule.h"
#include "testing/german_time.h"
#include "testing/test_clock.h"
#include "testing/text_fixture.h"

namespace answers {
namespace {

using test_support::ManualClock;
using test_support::ScopedGermanTime;

// The calls start and end in German time.
class CallTest : public ::testing::Test {
  const ScopedGermanTime german_;
};

constexpr const tariff::Tariff& kTariff = tariff::kTariff1996;

struct PlannedCase {
  const char* name;
  dates::LocalDateTime start;
  int32_t minutes;
  tariff::DayKind kind;
  std::array<int32_t, 4> units;  // City, Region 50, Region 200, Fern
  std::vector<tariff::TariffPeriod> periods;  // at the start, then each change
  dates::LocalDateTime end;                   // with its offset from UTC
  bool stopwatch;  // the wall clock runs evenly, so a plain clock can follow
};

// The stopwatch's rule: a unit begins when the elapsed time reaches the end
// of the running one, a boundary that falls on the N-th minute included.
const PlannedCase kCases[] = {
    {"one_period", {{1996, 2, 5}, 10, 0, 0}, 10, tariff::DayKind::Workday, {7, 24, 51, 53},
     {tariff::TariffPeriod::Vormittag}, {{1996, 2, 5}, 10, 10, 0, 3600}, true},
    {"across_1800", {{1996, 2, 5}, 17, 55, 0}, 25, tariff::DayKind::Workday, {12, 37, 79, 85},
     {tariff::TariffPeriod::Nachmittag, tariff::TariffPeriod::Freizeit}, {{1996, 2, 5}, 18, 20, 0, 3600}, true},
    {"across_midnight", {{1996, 2, 5}, 23, 50, 0}, 25, tariff::DayKind::Workday, {7, 26, 51, 61},
     {tariff::TariffPeriod::Mondschein}, {{1996, 2, 6}, 0, 15, 0, 3600}, true},
    {"weekend_across_2100", {{1996, 2, 10}, 20, 50, 0}, 20, tariff::DayKind::Weekend, {7, 24, 48, 55},
     {tariff::TariffPeriod::Freizeit, tariff::TariffPeriod::Mondschein}, {{1996, 2, 10}, 21, 10, 0, 3600}, true},
    // 01:50 winter time plus 25 minutes is 03:15 summer time.
    {"summer_time_weekend", {{1996, 3, 31}, 1, 50, 0}, 25, tariff::DayKind::Weekend, {7, 26, 51, 61},
     {tariff::TariffPeriod::Mondschein}, {{1996, 3, 31}, 3, 15, 0, 7200}, false},
    // On the workday schedule the clock jumps into Nacht after 10 minutes.
    {"summer_time_workday", {{1996, 3, 31}, 1, 50, 0}, 25, tariff::DayKind::Workday, {7, 18, 28, 32},
     {tariff::TariffPeriod::Mondschein, tariff::TariffPeriod::Nacht}, {{1996, 3, 31}, 3, 15, 0, 7200}, false},
};

TEST_F(CallTest, PlannedCallsCostTheWorkedFigures) {
  for (const PlannedCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const base::Result<std::time_t> start = dates::PointInTime(c.start);
    ASSERT_TRUE(start);
    const CallReport report = ReportPlannedCall(kTariff, *start, c.minutes, c.kind);
    EXPECT_EQ(report.units, c.units);
    EXPECT_EQ(report.end, c.end);
    ASSERT_EQ(report.stretches.size(), c.periods.size());
    for (size_t i = 0; i < c.periods.size(); ++i) {
      EXPECT_EQ(report.stretches[i].period, c.periods[i]) << i;
    }
  }
}

TEST_F(CallTest, PlannedCallsCostWhatTheStopwatchShowsAfterTheSameTime) {
  for (const PlannedCase& c : kCases) {
    if (!c.stopwatch) continue;
    SCOPED_TRACE(c.name);
    ManualClock clock(c.start.date.year, c.start.date.month, c.start.date.day,
                      c.start.hour * 10000 + c.start.minute * 100 + c.start.second);
    const tariff::PeriodSupplier period_now = [&] {
      return tariff::PeriodAt(kTariff, c.kind, test_support::ReadClockTime(clock));
    };
    const tariff::TariffPeriod period = period_now();
    std::array<tariff::UnitMeter, 4> meters;
    for (int zone = 0; zone < 4; ++zone) {
      tariff::StartMeter(meters[static_cast<size_t>(zone)], kTariff, c.kind,
                         static_cast<tariff::TariffZone>(zone), period);
    }
    for (int32_t elapsed = 1; elapsed <= c.minutes * 60; ++elapsed) {
      clock.Advance(std::chrono::seconds(1));
      for (int zone = 0; zone < 4; ++zone) {
        tariff::AdvanceMeter(meters[static_cast<size_t>(zone)], kTariff, c.kind,
                             static_cast<tariff::TariffZone>(zone), elapsed, period_now);
      }
    }
    const base::Result<std::time_t> start = dates::PointInTime(c.start);
    ASSERT_TRUE(start);
    const CallReport report = ReportPlannedCall(kTariff, *start, c.minutes, c.kind);
    for (size_t zone = 0; zone < 4; ++zone) {
      EXPECT_EQ(report.units[zone], meters[zone].units) << zone;
      EXPECT_EQ(report.units[zone], c.units[zone]) << zone;
    }
  }
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(CallTest, LayoutOfAReportWithAChangeOnTheNextDay) {
  CallReport report;
  report.minutes = 150;
  report.day_kind = tariff::DayKind::Workday;
  report.start = {{1996, 2, 5}, 23, 30, 0};
  report.end = {{1996, 2, 6}, 2, 0, 0};
  report.stretches = {{report.start, tariff::TariffPeriod::Mondschein, {480, 120, 60, 50}},
                      {{{1996, 2, 6}, 2, 0, 0}, tariff::TariffPeriod::Nacht, {480, 240, 240, 240}}};
  report.units = {20, 151, 301, 361};
  // The end and the change name their day; 361 units are 43.32 DM.
  std::ostringstream out;
  PrintCallReport(out, kTariff, report, {.colour = false});
  EXPECT_EQ(out.str(), test_support::ReadTextFixture("call_across_midnight_change.txt"));

  std::ostringstream ascii;
  PrintCallReport(ascii, kTariff, report,
                  {.glyphs = text::GlyphsForCodeset("ANSI_X3.4-1968"), .colour = false});
  EXPECT_TRUE(ascii.str().starts_with("Gesprach von 150")) << ascii.str();
}

// The two passes of 02:30 on 27 October 1996 are an hour apart: from the
// second, in winter time, three hours run into Freizeit at 05:00. Only a
// time the clock shows twice names its offset, and the columns keep their
// places when it widens a row.
TEST_F(CallTest, TheRepeatedHourIsNamedAndPricedByItsPass) {
  const struct {
    dates::LocalDateTime start;
    int32_t minutes;
    tariff::DayKind kind;
    std::vector<std::string> lines;  // the first, then the rows from the sixth
    std::array<int32_t, 4> units;
  } cases[] = {
      {{{1996, 10, 27}, 2, 30, 0, 7200}, 180, tariff::DayKind::Weekend,
       {"Gespräch von 180 Minuten ab So 27.10.1996 02:30 Uhr MESZ, Ende 04:30 Uhr",
        "  ab 02:30 Uhr MESZ Mondsch.       240.0        60.0        30.0        25.0"},
       {46, 181, 361, 433}},
      {{{1996, 10, 27}, 2, 30, 0, 3600}, 180, tariff::DayKind::Weekend,
       {"Gespräch von 180 Minuten ab So 27.10.1996 02:30 Uhr MEZ, Ende 05:30 Uhr",
        "  ab 02:30 Uhr MEZ Mondsch.        240.0        60.0        30.0        25.0",
        "  ab 05:00 Uhr Freizeit            150.0        45.0        21.5        20.0"},
       {50, 191, 384, 451}},
      {{{1996, 10, 27}, 2, 45, 10, 7200}, 30, tariff::DayKind::Weekend,
       {"Gespräch von 30 Minuten ab So 27.10.1996 02:45:10 Uhr MESZ, Ende 02:15:10 Uhr MEZ",
        "  ab 02:45:10 Uhr MESZ Mondsch.    240.0        60.0        30.0        25.0"},
       {8, 31, 61, 73}},
      {{{1996, 10, 27}, 1, 50, 30, 7200}, 90, tariff::DayKind::Workday,
       {"Gespräch von 90 Minuten ab So 27.10.1996 01:50:30 Uhr, Ende 02:20:30 Uhr MEZ",
        "  ab 01:50:30 Uhr Mondsch.         240.0        60.0        30.0        25.0",
        "  ab 02:00 Uhr MESZ Nacht          240.0       120.0       120.0       120.0"},
       {23, 51, 60, 64}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines.front());
    const base::Result<std::time_t> start = dates::PointInTime(c.start);
    ASSERT_TRUE(start) << start.problem().message;
    const CallReport report = ReportPlannedCall(kTariff, *start, c.minutes, c.kind);
    EXPECT_EQ(report.units, c.units);
    std::ostringstream out;
    PrintCallReport(out, kTariff, report, {.colour = false});
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_GE(lines.size(), 4 + c.lines.size());
    EXPECT_EQ(lines[0], c.lines[0]);
    for (size_t row = 1; row < c.lines.size(); ++row) EXPECT_EQ(lines[4 + row], c.lines[row]);
  }
}

// One minute in the singular; a year before 1000 still in four digits.
TEST_F(CallTest, FirstLineOfAOneMinuteCallBeforeTheYear1000) {
  CallReport report;
  report.minutes = 1;
  report.day_kind = tariff::DayKind::Workday;
  report.start = {{999, 12, 31}, 23, 59, 30};
  report.end = {{1000, 1, 1}, 0, 0, 30};
  report.stretches = {{report.start, tariff::TariffPeriod::Mondschein, {480, 120, 60, 50}}};
  report.units = {1, 1, 1, 2};
  std::ostringstream out;
  PrintCallReport(out, kTariff, report, {.colour = false});
  const std::vector<std::string> lines = Lines(out.str());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0],
            "Gespräch von 1 Minute ab Di 31.12.0999 23:59:30 Uhr, Ende Mi 01.01.1000 00:00:30 Uhr");
}

// A holiday is named before the schedule on the second line, which breaks
// after its comma where the name leaves no room for the change of period.
TEST_F(CallTest, AHolidayNamedOnTheSecondLineWithinEightyColumns) {
  CallReport report;
  report.minutes = 25;
  report.day_kind = tariff::DayKind::Weekend;
  report.start = {{1996, 10, 3}, 20, 50, 0};
  report.end = {{1996, 10, 3}, 21, 15, 0};
  const PeriodStretch freizeit{report.start, tariff::TariffPeriod::Freizeit, {300, 90, 43, 40}};
  const PeriodStretch mondschein{{{1996, 10, 3}, 21, 0, 0}, tariff::TariffPeriod::Mondschein,
                                 {480, 120, 60, 50}};
  const struct {
    tariff::Holiday holiday;
    bool change;
    std::vector<std::string> lines;  // from the second on
  } cases[] = {
      {tariff::Holiday::ErsterWeihnachtstag, false,
       {"Feiertag (1. Weihnachtstag): Wochenendtarif, eine Tarifzeit"}},
      {tariff::Holiday::ErsterWeihnachtstag, true,
       {"Feiertag (1. Weihnachtstag): Wochenendtarif, Wechsel der Tarifzeit im Gespräch"}},
      {tariff::Holiday::ChristiHimmelfahrt, true,
       {"Feiertag (Christi Himmelfahrt): Wochenendtarif,", "Wechsel der Tarifzeit im Gespräch"}},
      {tariff::Holiday::TagDerDeutschenEinheit, false,
       {"Feiertag (Tag der Deutschen Einheit): Wochenendtarif, eine Tarifzeit"}},
      {tariff::Holiday::TagDerDeutschenEinheit, true,
       {"Feiertag (Tag der Deutschen Einheit): Wochenendtarif,", "Wechsel der Tarifzeit im Gespräch"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines.front());
    report.holiday = c.holiday;
    report.stretches = {freizeit};
    if (c.change) report.stretches.push_back(mondschein);
    std::ostringstream out;
    PrintCallReport(out, kTariff, report, {.colour = false});
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_GT(lines.size(), 1 + c.lines.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 1 + static_cast<long>(c.lines.size())),
              c.lines);
    EXPECT_EQ(lines[1 + c.lines.size()], "");
    for (const std::string& line : lines) {
      size_t columns = 0;
      for (const char ch : line) columns += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
      EXPECT_LE(columns, 80u) << line;
    }
  }
}

}  // namespace
}  // namespace answers
