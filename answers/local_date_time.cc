// Calendar reckoning on a local date and time; the time zone's rules come
// from the C library.
#include "answers/local_date_time.h"

#include <cassert>
#include <chrono>
#include <optional>

#include "tariff/clock.h"

namespace answers {
namespace {

std::chrono::year_month_day CalendarDay(int year, int month, int day) {
  return {std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
          std::chrono::day(static_cast<unsigned>(day))};
}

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

}  // namespace

bool IsCalendarDay(int year, int month, int day) {
  return month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
         CalendarDay(year, month, day).ok();
}

int DayOfWeek(const LocalDateTime& t) {
  if (!IsCalendarDay(t.year, t.month, t.day)) return 0;
  const std::chrono::weekday day{std::chrono::sys_days(CalendarDay(t.year, t.month, t.day))};
  return static_cast<int>(day.c_encoding());
}

bool SameDay(const LocalDateTime& a, const LocalDateTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

LocalDateTime DaysLater(const LocalDateTime& t, int days) {
  assert(IsCalendarDay(t.year, t.month, t.day));
  const std::chrono::year_month_day later{
      std::chrono::sys_days(CalendarDay(t.year, t.month, t.day)) + std::chrono::days(days)};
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
  return {r.year, r.month, r.day, r.hours, r.minutes, r.seconds};
}

base::Result<std::time_t> PointInTime(const LocalDateTime& t) {
  std::optional<std::time_t> first;
  // Each reading of the local time as winter and as summer time that gives
  // back the same fields is a real point in time; outside the change of
  // summer time only one of them is.
  for (const int is_dst : {1, 0}) {
    std::tm fields = BrokenDown(t, is_dst);
    const std::time_t candidate = std::mktime(&fields);
    if (LocalDateTimeAt(candidate) != t) continue;
    if (!first || candidate < *first) first = candidate;
  }
  if (!first) {
    return base::Problem{"diese Uhrzeit gibt es an dem Tag nicht (Beginn der Sommerzeit)"};
  }
  return *first;
}

}  // namespace answers
