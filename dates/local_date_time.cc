// Calendar reckoning on a local date and time; the time zone's rules come
// from the zone's rules learnt once (zone_rules.h).
#include "dates/local_date_time.h"

#include <chrono>
#include <optional>

#include "dates/clock.h"
#include "dates/utc_offset_text.h"
#include "dates/zone_rules.h"

namespace dates {
namespace {

// Pads but never cuts: 7 to four digits is "0007", while 10000 keeps its five.
std::string Padded(int n, size_t digits) {
  std::string text = std::to_string(n);
  if (text.size() < digits) text.insert(0, digits - text.size(), '0');
  return text;
}

// Counts the seconds from 1970-01-01 00:00 as if the wall clock ran on UTC. The int64_t comes
// first so that days times 86'400 is worked out in 64 bits.
int64_t WallClockSeconds(const LocalDateTime& t) {
  return int64_t{EpochDays(t.date.year, t.date.month, t.date.day).time_since_epoch().count()} *
             86'400 +
         t.hour * 3600 + t.minute * 60 + t.second;
}

WallClockPasses PassesOf(const LocalDateTime& t, const ZoneOffsets& zone) {
  // EpochDays is only asked about real dates. An impossible one, such as 30 February, has no
  // passes, so PointInTime refuses it and ShownTwice says false.
  if (!IsCalendarDay(t.date.year, t.date.month, t.date.day)) return {};
  return zone.PassesOf(WallClockSeconds(t));
}

}  // namespace

LocalDateTime DaysLater(const LocalDateTime& t, int days) {
  // The copy keeps a named offset too. Moved across a summer-time change it may no longer be in
  // force, and PointInTime then refuses the result.
  LocalDateTime moved = t;
  moved.date = DayOfEpochDays(EpochDays(t.date.year, t.date.month, t.date.day) +
                              std::chrono::days(days));
  return moved;
}

ClockTime TimeOfDay(const LocalDateTime& t) {
  return t.hour * 10000 + t.minute * 100 + t.second;
}

std::string DateText(const CalendarDay& day) {
  return Padded(day.day, 2) + "." + Padded(day.month, 2) + "." + Padded(day.year, 4);
}

LocalDateTime LocalDateTimeAt(std::time_t t) {
  const ClockReading r = LocalReading(t, 0);
  if (!r.ok) return {};
  return {r.date, r.hours, r.minutes, r.seconds, r.utc_offset};
}

base::Result<std::time_t> PointInTime(const LocalDateTime& t) {
  return PointInTime(t, *ZoneRules::Current());
}

base::Result<std::time_t> PointInTime(const LocalDateTime& t, const ZoneOffsets& zone) {
  const WallClockPasses passes = PassesOf(t, zone);
  if (passes.count == 0) {
    // The clocks skip it when summer time begins; other gaps, such as the
    // change from local mean time to the zone's time, are no summer time.
    const bool summer = passes.skipped_by && passes.skipped_by->summer_after;
    return base::Problem{std::string("diese Uhrzeit gibt es an dem Tag nicht (") +
                         (summer ? "Beginn der Sommerzeit"
                                 : "keine gültige Uhrzeit in dieser Zeitzone") +
                         ")"};
  }
  if (!t.utc_offset) return static_cast<std::time_t>(passes.at[0]);
  // The named offset must equal that of a pass exactly. For 02:30 on 27 October 1996 the passes
  // hold 7200 and 3600; naming 3600 picks the later one, an hour after the first.
  for (size_t i = 0; i < passes.count; ++i) {
    if (passes.offset[i] == *t.utc_offset) return static_cast<std::time_t>(passes.at[i]);
  }
  return base::Problem{OffsetNotInForce(passes.offset.data(), passes.count, *t.utc_offset)};
}

bool ShownTwice(const LocalDateTime& t) {
  // Only date and time reach PassesOf, so a named offset changes nothing here. A skipped time has
  // no passes and counts as not shown twice.
  return PassesOf(t, *ZoneRules::Current()).count >= 2;
}

}  // namespace dates
