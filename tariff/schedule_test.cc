// Installing a day schedule and finding the entry in force, including the
// order of the clock readings and the clock passing midnight during a scan.
#include "tariff/schedule.h"

#include <gtest/gtest.h>

#include "testing/test_clock.h"

namespace tariff {
namespace {

// A clock that stands still at one time of day, cheap enough to sweep a day.
class StillClock final : public Clock {
 public:
  explicit StillClock(ClockTime t) : t_(t) {}
  ClockReading Query() override {
    ClockReading r;
    r.ok = true;
    r.hours = static_cast<uint16_t>(ClockHours(t_));
    r.minutes = static_cast<uint16_t>(ClockMinutes(t_));
    r.seconds = static_cast<uint16_t>(ClockSeconds(t_));
    return r;
  }
  int64_t SteadyMilliseconds() override { return 0; }
  ClockTime t_;
};

Schedule Installed(bool is_workday) {
  Schedule schedule;
  schedule.SelectSchedule(kTariff1996, is_workday);
  return schedule;
}

TEST(SelectSchedule, InstallsTheWholeScheduleWithItsCount) {
  Schedule schedule;
  EXPECT_EQ(schedule.PeriodCount(), 7);
  schedule.SelectSchedule(kTariff1996, true);
  EXPECT_EQ(schedule.PeriodCount(), 7);
  EXPECT_EQ(schedule.ActiveSchedule(), kTariff1996.workday.schedule);
  schedule.SelectSchedule(kTariff1996, false);  // W on a workday
  EXPECT_EQ(schedule.PeriodCount(), 3);
  EXPECT_EQ(schedule.ActiveSchedule(), kTariff1996.weekend.schedule);
  for (int16_t i = 4; i <= 8; ++i) EXPECT_EQ(schedule.ActiveSchedule().Entry(i).start, 240000);
}

TEST(CurrentPeriodIndex, EntryInForceAtTheBoundaries) {
  const struct {
    bool workday;
    ClockTime now;
    int16_t entry;
  } cases[] = {
      {true, 0, 1},       {true, 15959, 1},   {true, 20000, 2},  {true, 85959, 3},
      {true, 90000, 4},   {true, 103000, 4},  {true, 120000, 5}, {true, 180000, 6},
      {true, 205959, 6},  {true, 210000, 7},  {true, 235959, 7}, {false, 0, 1},
      {false, 45959, 1},  {false, 50000, 2},  {false, 205959, 2}, {false, 210000, 3},
      {false, 235959, 3},
  };
  for (const auto& c : cases) {
    const Schedule schedule = Installed(c.workday);
    StillClock clock(c.now);
    EXPECT_EQ(CurrentPeriodIndex(schedule, clock), c.entry)
        << (c.workday ? "workday " : "weekend ") << c.now;
  }
}

TEST(CurrentPeriodIndex, ExactlyOneEntryInForceAtEverySecondOfTheDay) {
  for (const bool workday : {true, false}) {
    const Schedule schedule = Installed(workday);
    for (int32_t s = 0; s < 86400; ++s) {
      StillClock clock(SecondsToClockTime(s));
      int16_t found = 0, count = 0;
      for (int16_t i = 1; i <= schedule.PeriodCount(); ++i) {
        if (IsPeriodActive(schedule, i, clock)) {
          found = i;
          ++count;
        }
      }
      ASSERT_EQ(count, 1) << "workday " << workday << " at " << clock.t_;
      ASSERT_EQ(CurrentPeriodIndex(schedule, clock), found) << clock.t_;
      ASSERT_EQ(EntryAt(schedule, clock.t_), found) << "without a clock, at " << clock.t_;
    }
  }
}

TEST(IsPeriodActive, LowerBoundOnTheFirstReadingUpperBoundOnTheSecond) {
  const Schedule schedule = Installed(true);
  // Entry 3 (05:00 to 09:00): the first reading is still in it, the second
  // has passed 09:00, so it is not in force.
  auto clock = ScriptedClock::Times({85959, 90000});
  EXPECT_FALSE(IsPeriodActive(schedule, 3, clock));
  EXPECT_EQ(clock.queries(), 2u);
  // Before the entry's start only one reading is taken.
  auto early = ScriptedClock::Times({45959, 120000});
  EXPECT_FALSE(IsPeriodActive(schedule, 3, early));
  EXPECT_EQ(early.queries(), 1u);
}

TEST(CurrentPeriodIndex, ClockMovingDuringTheScanFindsTheNextEntry) {
  const Schedule schedule = Installed(true);
  // Entry 1: 01:59:59 passes the start, 02:00:00 fails its end; entry 2
  // then sees 02:00:00 on both readings.
  auto clock = ScriptedClock::Times({15959, 20000});
  EXPECT_EQ(CurrentPeriodIndex(schedule, clock), 2);
}

TEST(CurrentPeriodIndex, MidnightDuringTheScanFindsNoEntry) {
  const Schedule schedule = Installed(true);
  // Entries 1 to 6 each read 23:59:59 twice and fail their end; entry 7's
  // first reading is 00:00:00, before its start, so the scan ends empty.
  std::vector<ClockTime> readings(12, 235959);  // entries 1 to 6: two readings each
  readings.push_back(0);                        // entry 7, first reading: 00:00:00
  auto clock = ScriptedClock::Times(readings);
  EXPECT_EQ(CurrentPeriodIndex(schedule, clock), 0);

  auto again = ScriptedClock::Times(readings);
  EXPECT_EQ(EntryInForce(schedule, again), 1) << "the entry that holds at 00:00:00";
  auto period = ScriptedClock::Times(readings);
  EXPECT_EQ(PeriodInForce(schedule, period), Mondschein);
}

TEST(CurrentPeriodIndex, FailingClockReadsAsMidnight) {
  const Schedule schedule = Installed(false);
  ScriptedClock clock({ClockReading{}});
  EXPECT_EQ(CurrentPeriodIndex(schedule, clock), 1);
}

}  // namespace
}  // namespace tariff
