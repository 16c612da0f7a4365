// The zone's rules learnt from the C library: the offset at each second
// around the changes of summer time, the stretches of one offset, the
// passes of a wall-clock reading, and the same answers on many threads
// that learn the rules at once.
#include "dates/zone_rules.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "testing/german_time.h"

namespace dates {
namespace {

using test_support::ScopedGermanTime;

// 1996: summer time from 31.03. 01:00 UTC to 27.10. 01:00 UTC.
constexpr int64_t kSpring = 828'234'000;
constexpr int64_t kAutumn = 846'378'000;
// 1996-10-27 02:30 and 1996-03-31 02:30 on the wall clock.
constexpr int64_t kRepeated = int64_t{9796} * 86'400 + 2 * 3600 + 30 * 60;
constexpr int64_t kSkipped = int64_t{9586} * 86'400 + 2 * 3600 + 30 * 60;

TEST(ZoneRules, TheOffsetAtEachSecondAroundTheChanges) {
  const ScopedGermanTime german;
  const std::shared_ptr<const ZoneRules> rules = ZoneRules::Current();
  const struct {
    int64_t t;
    int32_t offset;
  } cases[] = {
      {kSpring - 1, 3600}, {kSpring, 7200}, {kAutumn - 1, 7200}, {kAutumn, 3600},
      {0, 3600},  // 1970, winter
      {kSpring + 86'400 * 365, 7200},  // 1997, a year of its own
  };
  for (const auto& c : cases) EXPECT_EQ(rules->OffsetAt(c.t), c.offset) << c.t;

  const std::optional<ZoneRules::Steady> summer = rules->SteadyAround(kSpring + 1000);
  ASSERT_TRUE(summer);
  EXPECT_EQ(summer->from, kSpring);
  EXPECT_EQ(summer->to, kAutumn);
  EXPECT_EQ(summer->offset, 7200);
}

TEST(ZoneRules, ThePassesOfAWallClockReading) {
  const ScopedGermanTime german;
  const std::shared_ptr<const ZoneRules> rules = ZoneRules::Current();
  const WallClockPasses twice = rules->PassesOf(kRepeated);
  ASSERT_EQ(twice.count, 2u);
  EXPECT_EQ(twice.at[0], kRepeated - 7200);
  EXPECT_EQ(twice.offset[0], 7200);
  EXPECT_EQ(twice.at[1], kRepeated - 3600);
  EXPECT_EQ(twice.offset[1], 3600);

  const WallClockPasses none = rules->PassesOf(kSkipped);
  EXPECT_EQ(none.count, 0u);
  ASSERT_TRUE(none.skipped_by);
  EXPECT_EQ(none.skipped_by->at, kSpring);
  EXPECT_TRUE(none.skipped_by->summer_after);

  const WallClockPasses once = rules->PassesOf(kRepeated + 3600);  // 03:30
  ASSERT_EQ(once.count, 1u);
  EXPECT_EQ(once.offset[0], 3600);
}

TEST(ZoneRules, ThreadsLearningAtOnceAnswerAlike) {
  const ScopedGermanTime german;
  // Fresh rules that no thread has asked yet, shared by eight.
  const ZoneRules rules;
  std::vector<std::vector<int32_t>> seen(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i) {
    threads.emplace_back([&rules, &seen, i] {
      for (int64_t year = 0; year < 40; ++year) {
        const int64_t t = kAutumn + year * 31'556'952 - 3600 + static_cast<int64_t>(i);
        seen[i].push_back(rules.OffsetAt(t).value_or(0));
        seen[i].push_back(static_cast<int32_t>(rules.PassesOf(t + 7200).count));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], seen[0]);
  EXPECT_EQ(seen[0][0], 7200);
}

}  // namespace
}  // namespace dates
