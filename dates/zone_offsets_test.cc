// A wall-clock reading worked out from a zone's offset: hand-worked
// readings before and after the epoch and across the changes of summer
// time, the same fields as the C library's reading for every quarter hour
// around them, and a failed reading where the zone cannot convert.
#include "dates/zone_offsets.h"

#include <gtest/gtest.h>

#include "dates/zone_rules.h"
#include "testing/german_time.h"

namespace dates {
namespace {

// 1996: summer time from 31.03. 01:00 UTC to 27.10. 01:00 UTC.
constexpr std::time_t kSpring = 828'234'000;
constexpr std::time_t kAutumn = 846'378'000;

TEST(ZoneReading, HandWorkedReadings) {
  const struct {
    const char* what;
    const char* zone;
    std::time_t t;
    CalendarDay date;
    int day_of_week;
    uint16_t hours, minutes, seconds;
    int32_t offset;
  } cases[] = {
      {"the last second of winter time", "CET-1CEST,M3.5.0,M10.5.0/3", kSpring - 1, {1996, 3, 31}, 0, 1, 59, 59, 3600},
      {"the first of summer time", "CET-1CEST,M3.5.0,M10.5.0/3", kSpring, {1996, 3, 31}, 0, 3, 0, 0, 7200},
      {"the last of summer time", "CET-1CEST,M3.5.0,M10.5.0/3", kAutumn - 1, {1996, 10, 27}, 0, 2, 59, 59, 7200},
      {"02:00 again", "CET-1CEST,M3.5.0,M10.5.0/3", kAutumn, {1996, 10, 27}, 0, 2, 0, 0, 3600},
      {"before the epoch", "UTC0", -90, {1969, 12, 31}, 3, 23, 58, 30, 0},
      {"a day before it, west of UTC", "EST5", -86'400 * 2, {1969, 12, 29}, 1, 19, 0, 0, -5 * 3600},
      // Local mean time of Berlin: 1850-01-01 00:00 UTC is 00:53:28 there.
      {"an odd offset in 1850", "LMT-0:53:28", -3'786'825'600, {1850, 1, 1}, 2, 0, 53, 28, 3208},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const test_support::ScopedTimeZone zone(c.zone);
    const ClockReading r = ZoneReading(*ZoneRules::Current(), c.t, 250'000'000);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.date, c.date);
    EXPECT_EQ(DayOfWeek(r.date), c.day_of_week);
    EXPECT_EQ(r.hours, c.hours);
    EXPECT_EQ(r.minutes, c.minutes);
    EXPECT_EQ(r.seconds, c.seconds);
    EXPECT_EQ(r.hundredths, 25);
    EXPECT_EQ(r.utc_offset, c.offset);
    EXPECT_EQ(r.taken_at, InstantOf(c.t, 250'000'000));
  }
}

TEST(ZoneReading, SameAsTheSystemsReadingAroundTheChanges) {
  const test_support::ScopedGermanTime german;
  const std::shared_ptr<const ZoneRules> rules = ZoneRules::Current();
  for (const std::time_t change : {kSpring, kAutumn, std::time_t{-2'208'988'800}}) {
    for (std::time_t t = change - 2 * 86'400; t < change + 2 * 86'400; t += 900) {
      const ClockReading zone = ZoneReading(*rules, t, 0), system = LocalReading(t, 0);
      ASSERT_TRUE(zone.ok && system.ok) << t;
      ASSERT_EQ(DateOfReading(zone), DateOfReading(system)) << t;
      ASSERT_EQ(TimeOfReading(zone), TimeOfReading(system)) << t;
      ASSERT_EQ(zone.utc_offset, system.utc_offset) << t;
    }
  }
}

// A zone that converts no moment.
class NoZone final : public ZoneOffsets {
 public:
  std::optional<int32_t> OffsetAt(int64_t) const override { return std::nullopt; }
  std::optional<Steady> SteadyAround(int64_t) const override { return std::nullopt; }
  WallClockPasses PassesOf(int64_t) const override { return {}; }
};

TEST(ZoneReading, FailsWhereTheZoneCannotConvert) {
  const NoZone zone;
  const ClockReading r = ZoneReading(zone, kSpring, 0);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.taken_at, InstantOf(kSpring, 0));
  EXPECT_EQ(TimeOfReading(r), 0);
}

}  // namespace
}  // namespace dates
