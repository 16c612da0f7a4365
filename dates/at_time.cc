// Reading the time of --at.
#include "dates/at_time.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "dates/day_names.h"
#include "dates/utc_offset_text.h"
#include "text/quoted_short.h"

namespace dates {
namespace {

using base::Problem;
using base::Result;

constexpr std::string_view kExamples =
    "erwartet wird etwa \"05.02.1996 17:55\", \"1996-02-05 17:55\", \"17:55\" oder \"Sa 14:00\"";
// A start of a bill has a date.
constexpr std::string_view kStartExamples =
    "erwartet werden Datum und Uhrzeit, TT.MM.JJJJ HH:MM[:SS] oder JJJJ-MM-TT HH:MM[:SS]";

std::string_view ExamplesFor(TimePlace place) {
  return place == TimePlace::Start ? kStartExamples : kExamples;
}

// The word a message is about, quoted, with a blank after it; nothing when
// it is the whole value, which the message's caller quotes already.
std::string Named(std::string_view word, std::string_view whole) {
  return word == whole ? std::string() : text::QuotedShort(word) + " ";
}

// Two digits of a year as --print and the full screen write it (96 for
// 1996): 69 to 99 the twentieth century, 00 to 68 the twenty-first, as
// POSIX reads them.
int CenturyOf(int two_digits) { return two_digits >= 69 ? 1900 + two_digits : 2000 + two_digits; }

// A date as written, whose year may be left out ("06.02.", as --cheapest
// writes its starts): not yet a CalendarDay, which the reader makes of it
// once the year is known.
struct CalendarDate {
  std::optional<int> year;
  int month = 0, day = 0;
};

struct TimeOfDayFields {
  int hour = 0, minute = 0, second = 0;
};

// The words between white space, as base::IsSpace has it in every locale:
// a byte of another character set is never a blank.
std::vector<std::string_view> SplitAtBlanks(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && base::IsSpace(text[i])) ++i;
    const size_t start = i;
    while (i < text.size() && !base::IsSpace(text[i])) ++i;
    if (i > start) parts.push_back(text.substr(start, i - start));
  }
  return parts;
}

std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// A number of min_digits to max_digits decimal digits and nothing else.
std::optional<int> Digits(std::string_view text, size_t min_digits, size_t max_digits) {
  if (text.size() < min_digits || text.size() > max_digits) return std::nullopt;
  if (text.front() == '-' || text.front() == '+') return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool StartsWithLetter(std::string_view text) {
  return !text.empty() && base::IsAsciiLetter(text.front());
}

// A date written without a time: digits in three parts, split by two dots
// or two dashes. "17.55" is a time with the wrong mark, "-" no date at all.
bool LooksLikeADate(std::string_view text) {
  if (text.empty() || !base::IsDigit(text.front())) return false;
  for (const char separator : {'.', '-'}) {
    const bool digits_and_separator =
        text.find_first_not_of(std::string("0123456789") + separator) == std::string_view::npos;
    if (digits_and_separator && SplitAt(text, separator).size() == 3) return true;
  }
  return false;
}

// HH:MM or HH:MM:SS.
Result<TimeOfDayFields> ParseTime(std::string_view text, std::string_view whole) {
  const std::vector<std::string_view> parts = SplitAt(text, ':');
  const auto not_a_time = [&] {
    return Problem{text == whole
                       ? "keine Uhrzeit (HH:MM oder HH:MM:SS)"
                       : text::QuotedShort(text) + " ist keine Uhrzeit (HH:MM oder HH:MM:SS)"};
  };
  if (parts.size() < 2 || parts.size() > 3) return not_a_time();
  const std::optional<int> hour = Digits(parts[0], 1, 2);
  const std::optional<int> minute = Digits(parts[1], 2, 2);
  const std::optional<int> second = parts.size() == 3 ? Digits(parts[2], 2, 2) : 0;
  if (!hour || !minute || !second) return not_a_time();
  if (*hour > 23 || *minute > 59 || *second > 59) {
    return Problem{text == whole ? "diese Uhrzeit gibt es nicht"
                                 : "die Uhrzeit " + text::QuotedShort(text) + " gibt es nicht"};
  }
  return TimeOfDayFields{*hour, *minute, *second};
}

// TT.MM.JJJJ, TT.MM.JJ (as --print writes it), JJJJ-MM-TT, and where a
// year may be left out, TT.MM.
Result<CalendarDate> ParseDate(std::string_view text, bool year_may_be_left_out) {
  std::optional<int> year, month, day;
  bool without_year = false;
  if (const std::vector<std::string_view> dmy = SplitAt(text, '.'); dmy.size() == 3) {
    day = Digits(dmy[0], 1, 2);
    month = Digits(dmy[1], 1, 2);
    year = Digits(dmy[2], 4, 4);
    if (!year && dmy[2].size() == 2) {
      if (const std::optional<int> short_year = Digits(dmy[2], 2, 2)) year = CenturyOf(*short_year);
    }
    without_year = year_may_be_left_out && dmy[2].empty();
  } else if (const std::vector<std::string_view> ymd = SplitAt(text, '-'); ymd.size() == 3) {
    year = Digits(ymd[0], 4, 4);
    month = Digits(ymd[1], 1, 2);
    day = Digits(ymd[2], 1, 2);
  }
  if ((!year && !without_year) || !month || !day) {
    return Problem{text::QuotedShort(text) + " ist kein Datum (TT.MM.JJJJ oder JJJJ-MM-TT)"};
  }
  // Without a year, a day that some year has: 2000 has a 29 February.
  if (!IsCalendarDay(year.value_or(2000), *month, *day)) {
    return Problem{"das Datum " + text::QuotedShort(text) + " gibt es nicht"};
  }
  return CalendarDate{year, *month, *day};
}

// The first day on or after `today` with the month and day of `date`; a
// 29 February is the next leap year's, at most eight years on.
std::optional<LocalDateTime> DayOnOrAfter(const CalendarDate& date, const LocalDateTime& today) {
  for (int year = today.date.year; year <= today.date.year + 8; ++year) {
    if (!IsCalendarDay(year, date.month, date.day)) continue;
    LocalDateTime day = today;
    day.date = {static_cast<uint16_t>(year), static_cast<uint16_t>(date.month),
                static_cast<uint16_t>(date.day)};
    if (day.date >= today.date) return day;
  }
  return std::nullopt;
}

// The ISO form's "1996-02-05T17:55" as two words.
void SplitIsoDateAndTime(std::vector<std::string_view>& words) {
  if (words.empty()) return;
  const std::string_view last = words.back();
  const size_t t = last.find_first_of("Tt");
  if (t != std::string_view::npos && t > 0 && base::IsDigit(last[0])) {
    words.back() = last.substr(0, t);
    words.push_back(last.substr(t + 1));
  }
}

// The caller quotes the value before the message.
Problem NotUnderstood(TimePlace place) {
  return Problem{"nicht verstanden; " + std::string(ExamplesFor(place))};
}

}  // namespace

Result<LocalDateTime> ReadAtTime(std::string_view text, const LocalDateTime& today,
                                 TimePlace place) {
  // The value as its caller quotes it, blanks around it aside.
  text = base::TrimSpace(text);
  std::vector<std::string_view> words = SplitAtBlanks(text);
  // An offset as a word of its own after the time: a zone name, or an ISO
  // offset set apart by a blank.
  std::optional<int32_t> offset;
  if (words.size() > 1) {
    const std::string_view last = words.back();
    offset = OffsetOfZoneName(last);
    if (!offset && (last == "Z" || last == "z")) offset = 0;
    // A sign with a digit after it is meant as an offset; a lone "-" is
    // a time that is not one.
    if (!offset && (last.front() == '+' || last.front() == '-') && last.size() > 1 &&
        base::IsDigit(last[1])) {
      const Result<int32_t> iso = ReadIsoOffset(last);
      if (!iso) return iso.problem();
      offset = *iso;
    }
    if (offset) words.pop_back();
  }
  // "Uhr" after the time, as the answers write it ("17:55 Uhr MEZ").
  if (words.size() > 1 && base::SameIgnoringAsciiCase(words.back(), "uhr")) words.pop_back();
  SplitIsoDateAndTime(words);
  if (words.empty()) return Problem{"keine Zeitangabe; " + std::string(ExamplesFor(place))};
  if (words.size() > 3) return NotUnderstood(place);

  // The time comes last, an ISO offset joined to it; words in its place
  // that are none say what is missing.
  std::string_view time = words.back();
  if (const size_t designator = IsoOffsetStart(time);
      designator != std::string_view::npos &&
      time.substr(0, designator).find(':') != std::string_view::npos) {
    if (offset) return NotUnderstood(place);
    const Result<int32_t> iso = ReadIsoOffset(time.substr(designator));
    if (!iso) return iso.problem();
    offset = *iso;
    time = time.substr(0, designator);
  }
  const size_t before_time = words.size() - 1;
  if (StartsWithLetter(time)) {
    if (DayOfWeekNamed(time) && before_time == 0) {
      return Problem{"zum Wochentag " + Named(time, text) + "fehlt die Uhrzeit"};
    }
    return NotUnderstood(place);
  }
  if (LooksLikeADate(time)) return Problem{"zum Datum " + Named(time, text) + "fehlt die Uhrzeit"};

  // Before the time: a day name, a date, or a day name and its date.
  std::optional<int> named_day;
  std::optional<CalendarDate> date;
  size_t next = 0;
  if (next < before_time && StartsWithLetter(words[next])) {
    named_day = DayOfWeekNamed(words[next]);
    if (!named_day) {
      return Problem{text::QuotedShort(words[next]) +
                     " ist kein Wochentag (Mo, Di, Mi, Do, Fr, Sa, So)"};
    }
    ++next;
  }
  if (next < before_time) {
    Result<CalendarDate> parsed = ParseDate(words[next], place == TimePlace::At);
    if (!parsed) return parsed.problem();
    date = *parsed;
    ++next;
  }
  if (next < before_time) return NotUnderstood(place);
  if (place == TimePlace::Start && !date) return Problem{std::string(kStartExamples)};

  const Result<TimeOfDayFields> clock = ParseTime(time, text);
  if (!clock) return clock.problem();

  LocalDateTime at = today;
  if (date && date->year) {
    at.date = {static_cast<uint16_t>(*date->year), static_cast<uint16_t>(date->month),
               static_cast<uint16_t>(date->day)};
  } else if (date) {
    const std::optional<LocalDateTime> day = DayOnOrAfter(*date, today);
    if (!day) return Problem{"das Datum " + text::QuotedShort(words[next - 1]) + " gibt es nicht"};
    at = *day;
    // Today's date a year on is still within the year that --until may
    // reach; the day name tells it from today's, which it never shares.
    const int next_year = at.date.year + 1;
    if (named_day && at.date == today.date && DayOfWeek(at.date) != *named_day &&
        IsCalendarDay(next_year, at.date.month, at.date.day)) {
      LocalDateTime year_on = at;
      year_on.date.year = static_cast<uint16_t>(next_year);
      if (DayOfWeek(year_on.date) == *named_day) at = year_on;
    }
  }
  if (date) {
    if (named_day && DayOfWeek(at.date) != *named_day) {
      return Problem{"der " + DateText(at.date) + " ist ein " +
                     std::string(FullDayName(DayOfWeek(at.date))) +
                     ", kein " + std::string(FullDayName(*named_day))};
    }
  } else if (named_day) {
    at = DaysLater(today, (*named_day - DayOfWeek(today.date) + 7) % 7);
  }
  at.hour = clock->hour;
  at.minute = clock->minute;
  at.second = clock->second;
  at.utc_offset = offset;
  return at;
}

Result<std::time_t> ParseAtTime(std::string_view text, std::time_t now) {
  LocalDateTime today = LocalDateTimeAt(now);
  if (!IsCalendarDay(today.date.year, today.date.month, today.date.day)) {
    return Problem{"die Uhr ist nicht lesbar"};
  }
  today.hour = today.minute = today.second = 0;
  const Result<LocalDateTime> read = ReadAtTime(text, today);
  if (!read) return read.problem();
  return PointInTime(*read);
}

}  // namespace dates
