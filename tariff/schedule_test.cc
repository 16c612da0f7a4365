// The entry and period in force by time of day, at every boundary of both
// schedules, and for times outside the day.
#include "tariff/schedule.h"

#include <gtest/gtest.h>

namespace tariff {
namespace {

// A reference to the constant, so no second Tariff is made.
constexpr const Tariff& kT = kTariff1996;

// Times are decimal hhmmss, so 85959 is 08:59:59. An entry holds from its start up to, but not
// including, the next one's: 85959 is still in entry 3, 90000 already in entry 4.
TEST(EntryAt, EntryInForceAtTheBoundaries) {
  const struct {
    DayKind kind;
    dates::ClockTime now;
    // Checked beside the period because a period can recur: on a workday Mondschein is both entry
    // 1 and entry 7, Freizeit both 3 and 6.
    int16_t entry;
    TariffPeriod period;
  } cases[] = {
      {DayKind::Workday, 0, 1, TariffPeriod::Mondschein},
      {DayKind::Workday, 15959, 1, TariffPeriod::Mondschein},
      {DayKind::Workday, 20000, 2, TariffPeriod::Nacht},
      {DayKind::Workday, 85959, 3, TariffPeriod::Freizeit},
      {DayKind::Workday, 90000, 4, TariffPeriod::Vormittag},
      {DayKind::Workday, 103000, 4, TariffPeriod::Vormittag},
      {DayKind::Workday, 120000, 5, TariffPeriod::Nachmittag},
      {DayKind::Workday, 180000, 6, TariffPeriod::Freizeit},
      {DayKind::Workday, 205959, 6, TariffPeriod::Freizeit},
      {DayKind::Workday, 210000, 7, TariffPeriod::Mondschein},
      {DayKind::Workday, 235959, 7, TariffPeriod::Mondschein},
      {DayKind::Weekend, 0, 1, TariffPeriod::Mondschein},
      {DayKind::Weekend, 45959, 1, TariffPeriod::Mondschein},
      {DayKind::Weekend, 50000, 2, TariffPeriod::Freizeit},
      {DayKind::Weekend, 205959, 2, TariffPeriod::Freizeit},
      {DayKind::Weekend, 210000, 3, TariffPeriod::Mondschein},
      {DayKind::Weekend, 235959, 3, TariffPeriod::Mondschein},
      // Outside the day, as a failed reading gives it: midnight.
      {DayKind::Workday, -1, 1, TariffPeriod::Mondschein},
      {DayKind::Workday, 240000, 1, TariffPeriod::Mondschein},
      {DayKind::Weekend, 999999, 1, TariffPeriod::Mondschein},
  };
  for (const auto& c : cases) {
    const bool workday = c.kind == DayKind::Workday;
    EXPECT_EQ(EntryAt(kT.Day(c.kind), c.now), c.entry) << (workday ? "workday " : "weekend ") << c.now;
    EXPECT_EQ(PeriodAt(kT, c.kind, c.now), c.period) << (workday ? "workday " : "weekend ") << c.now;
  }
}

TEST(PeriodAt, TakesTheScheduleOfTheTariffItIsGiven) {
  // A modifiable copy; kTariff1996 itself stays as it is for the comparison at the end.
  Tariff late_morning = kTariff1996;
  // The array counts from 0 and Entry() from 1, so index 3 is entry 4. Its start is also the end
  // of entry 3, so Freizeit now lasts until 10:00.
  late_morning.workday.schedule.entries[3].start = 100000;  // Vormittag from 10:00
  // 09:30 lies in the hour that changed hands, so the two tariffs must disagree here; a lookup
  // that ignored its argument would fail one of the two checks.
  EXPECT_EQ(PeriodAt(late_morning, DayKind::Workday, 93000), TariffPeriod::Freizeit);
  EXPECT_EQ(PeriodAt(kTariff1996, DayKind::Workday, 93000), TariffPeriod::Vormittag);
}

}  // namespace
}  // namespace tariff
