// Calendar reckoning on a local date and time; the time zone's rules come
// from the C library.
#include "answers/local_date_time.h"

#include <array>
#include <chrono>
#include <optional>

#include "answers/utc_offset_text.h"
#include "tariff/clock.h"

namespace answers {
namespace {

std::string Padded(int n, size_t digits) {
  std::string text = std::to_string(n);
  if (text.size() < digits) text.insert(0, digits - text.size(), '0');
  return text;
}

std::tm BrokenDown(const LocalDateTime& t, int is_dst) {
  std::tm fields{};
  fields.tm_year = t.year - 1900;
  fields.tm_mon = t.month - 1;
  fields.tm_mday = t.day;
  fields.tm_hour = t.hour;
  fields.tm_min = t.minute;
  fields.tm_sec = t.second;
  fields.tm_isdst = is_dst;
  return fields;
}

// The points in time at which the wall clock shows a date and time, earliest
// first, with the offset of each.
struct WallClockPasses {
  size_t count = 0;
  std::array<std::time_t, 2> at{};
  std::array<int32_t, 2> offset{};
};

bool SameWallClock(const LocalDateTime& a, const LocalDateTime& b) {
  return SameDay(a, b) && a.hour == b.hour && a.minute == b.minute && a.second == b.second;
}

WallClockPasses PassesOf(const LocalDateTime& t) {
  WallClockPasses passes;
  // Each reading of the local time as summer and as winter time that gives
  // back the same fields is a real point in time; outside the change of
  // summer time only one of them is.
  for (const int is_dst : {1, 0}) {
    std::tm fields = BrokenDown(t, is_dst);
    const std::time_t candidate = std::mktime(&fields);
    const LocalDateTime shown = LocalDateTimeAt(candidate);
    if (!shown.utc_offset || !SameWallClock(shown, t)) continue;
    if (passes.count == 1 && passes.at[0] == candidate) continue;
    size_t slot = passes.count++;
    if (slot == 1 && candidate < passes.at[0]) {
      passes.at[1] = passes.at[0];
      passes.offset[1] = passes.offset[0];
      slot = 0;
    }
    passes.at[slot] = candidate;
    passes.offset[slot] = *shown.utc_offset;
  }
  return passes;
}

}  // namespace

int DayOfWeek(const LocalDateTime& t) {
  if (!tariff::IsCalendarDay(t.year, t.month, t.day)) return 0;
  const std::chrono::weekday day{tariff::EpochDays(t.year, t.month, t.day)};
  return static_cast<int>(day.c_encoding());
}

bool SameDay(const LocalDateTime& a, const LocalDateTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

tariff::CalendarDay CalendarDayOf(const LocalDateTime& t) {
  return {static_cast<uint16_t>(t.year), static_cast<uint16_t>(t.month), static_cast<uint16_t>(t.day)};
}

LocalDateTime DaysLater(const LocalDateTime& t, int days) {
  const std::chrono::year_month_day later{tariff::EpochDays(t.year, t.month, t.day) +
                                          std::chrono::days(days)};
  LocalDateTime moved = t;
  moved.year = static_cast<int>(later.year());
  moved.month = static_cast<int>(static_cast<unsigned>(later.month()));
  moved.day = static_cast<int>(static_cast<unsigned>(later.day()));
  return moved;
}

tariff::ClockTime TimeOfDay(const LocalDateTime& t) {
  return t.hour * 10000 + t.minute * 100 + t.second;
}

std::string DateText(const LocalDateTime& t) {
  return Padded(t.day, 2) + "." + Padded(t.month, 2) + "." + Padded(t.year, 4);
}

LocalDateTime LocalDateTimeAt(std::time_t t) {
  const tariff::ClockReading r = tariff::LocalReading(t, 0);
  if (!r.ok) return {};
  return {r.year, r.month, r.day, r.hours, r.minutes, r.seconds, r.utc_offset};
}

base::Result<std::time_t> PointInTime(const LocalDateTime& t) {
  const WallClockPasses passes = PassesOf(t);
  if (passes.count == 0) {
    return base::Problem{"diese Uhrzeit gibt es an dem Tag nicht (Beginn der Sommerzeit)"};
  }
  if (!t.utc_offset) return passes.at[0];
  for (size_t i = 0; i < passes.count; ++i) {
    if (passes.offset[i] == *t.utc_offset) return passes.at[i];
  }
  return base::Problem{"zu dieser Zeit gilt " + OffsetDescription(passes.offset[0]) + ", nicht " +
                       OffsetDescription(*t.utc_offset)};
}

bool ShownTwice(const LocalDateTime& t) { return PassesOf(t).count == 2; }

}  // namespace answers
