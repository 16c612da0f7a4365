// A zone's wall clock read off its offset.
#include "dates/zone_offsets.h"

#include "dates/calendar_day.h"

namespace dates {

// Adds the zone's offset to the moment and splits the sum into a day and a second of that day.
// taken_at is set before the zone is asked, so a failed reading still carries it.
ClockReading ZoneReading(const ZoneOffsets& zone, std::time_t seconds, long nanoseconds) {
  ClockReading r;
  r.taken_at = InstantOf(seconds, nanoseconds);
  const std::optional<int32_t> offset = zone.OffsetAt(seconds);
  if (!offset) return r;
  const int64_t local = int64_t{seconds} + *offset;
  // Floored, so -90 at offset 0 gives day -1 and second 86310, 23:58:30.
  const int64_t days = FloorDiv(local, kSecondsPerDay);
  const auto second_of_day = static_cast<int32_t>(local - days * kSecondsPerDay);
  r.ok = true;
  r.date = DayOfEpochDays(std::chrono::sys_days(std::chrono::days(days)));
  r.hours = static_cast<uint16_t>(second_of_day / 3600);
  r.minutes = static_cast<uint16_t>(second_of_day / 60 % 60);
  r.seconds = static_cast<uint16_t>(second_of_day % 60);
  r.hundredths = static_cast<uint16_t>(nanoseconds / 10'000'000);
  r.utc_offset = *offset;
  return r;
}

}  // namespace dates
