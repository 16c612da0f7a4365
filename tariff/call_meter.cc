// Metering a call stretch by stretch.
//
// The stopwatch's meter looks at whole seconds: a unit that begins at the
// half-second c is seen at the second ceil(c / 2) and takes the interval of
// the period in force then. So the units seen in a stretch of seconds
// [begin, stop) are those that begin at a half-second in
// [2 begin - 1, 2 stop - 1), and the call counts those up to its last
// second, at half-seconds up to 2 length. Within a stretch the interval is
// one, and the units in it are a division away.
#include "tariff/call_meter.h"

#include <algorithm>
#include <cassert>

#include "dates/calendar_day.h"
#include "dates/clock_time.h"
#include "tariff/schedule.h"

namespace tariff {
namespace {

int32_t SecondOfDay(int64_t t, int32_t offset) {
  return static_cast<int32_t>(dates::FloorMod(t + offset, dates::kSecondsPerDay));
}

}  // namespace

CallMeter::CallMeter(const Tariff& tariff) : tariff_(tariff) {
  for (const DayKind kind : {DayKind::Workday, DayKind::Weekend}) {
    const ScheduledDay& scheduled = tariff.Day(kind);
    Day& day = days_[static_cast<size_t>(kind)];
    // Entries 1 to periods + 1, the last the end mark at 24:00:00.
    for (int16_t entry = 1; entry <= scheduled.periods + 1; ++entry) {
      const ScheduleEntry& e = scheduled.schedule.Entry(entry);
      day.starts[static_cast<size_t>(entry - 1)] = dates::ClockToSeconds(e.start);
      const PerZone<int16_t> intervals = tariff.Intervals(kind, e.period);
      assert(*std::min_element(intervals.begin(), intervals.end()) > 2);
      day.intervals[static_cast<size_t>(entry - 1)] = intervals;
    }
  }
}

Charge CallMeter::Meter(DayKind kind, TariffZone zone, std::time_t start, int32_t length_seconds,
                        dates::UtcOffsets& offsets) const {
  assert(length_seconds >= 0);
  const int64_t length = length_seconds;
  const Day& day = days_[static_cast<size_t>(kind)];
  const ScheduledDay& scheduled = tariff_.Day(kind);
  const std::optional<int32_t> steady = offsets.SteadyOver(start, start + length);
  const auto offset_at = [&](int64_t elapsed) {
    return steady ? *steady : offsets.OffsetAt(start + elapsed).value_or(0);
  };

  int64_t begin = 0;  // the second of the call at which the stretch begins
  int32_t offset = offset_at(0);
  int64_t units = 1;       // the first unit, begun at 0
  int64_t next_unit = -1;  // the half-second at which the next unit begins
  for (;;) {
    const int32_t now = SecondOfDay(start + begin, offset);
    const auto entry = static_cast<size_t>(EntryAt(scheduled, dates::SecondsToClockTime(now)) - 1);
    const int16_t interval = day.intervals[entry][zone];
    if (next_unit < 0) next_unit = interval;

    // The next entry begins here while the offset holds; a change of summer
    // time before it ends the stretch at the change instead.
    const int64_t next_entry = begin + day.starts[entry + 1] - now;
    int64_t stop = next_entry;
    int32_t offset_after = offset;
    if (!steady) {
      const int64_t probe = std::min(next_entry, length);
      if (const int32_t at_probe = offset_at(probe); at_probe != offset) {
        int64_t same = begin, changed = probe;
        offset_after = at_probe;
        while (changed - same > 1) {
          const int64_t middle = same + (changed - same) / 2;
          if (const int32_t at_middle = offset_at(middle); at_middle == offset) {
            same = middle;
          } else {
            changed = middle;
            offset_after = at_middle;
          }
        }
        stop = changed;
      }
    }

    const int64_t limit = std::min(2 * stop - 1, 2 * length + 1);
    if (next_unit < limit) {
      const int64_t count = (limit - next_unit + interval - 1) / interval;
      units += count;
      next_unit += count * interval;
    }
    if (stop > length) break;
    begin = stop;
    offset = offset_after;
  }
  return ChargeOf(tariff_, static_cast<int32_t>(units));
}

}  // namespace tariff
